#pragma once
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/project.hpp"
#include "engine/platform/platform_settings.hpp"
#include "engine/ui/button.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/core/events/event_types.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/shell/prompts/in_app_review_manager.hpp"
#include "src/shell/prompts/user_behavior.hpp"
#include "support/engine_fixture.hpp"

namespace prompts_test {

// One step of a user's way through the app: taps made before entering `screen`, then the
// seconds spent there.
struct Visit {
  std::string screen;
  int tapsBefore = 0;
  double seconds = 0;
};

// A scene with a UserBehavior; quarter-second frames, so minutes of use cost a few hundred frames; the shipped links.
class PromptsTest : public testing_support::EngineTest {
 protected:
  PromptsTest() : EngineTest(0.25f) {}

  void SetUp() override {
    EngineTest::SetUp();
    _oldRoot = engine::AssetPaths::Root();
    engine::AssetPaths::SetRoot(TAPFARM_ASSET_DIR);
    GlobalSettings::ResetToDefaults();
    UserBehavior::ResetClassState();
    InAppReviewManager::ResetClassState();
    engine::PlatformSettings::SetReview({});
    engine::GameObject::Create("UserBehavior")->AddComponent<UserBehavior>();
    RunFrames(1);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::AssetPaths::SetRoot(_oldRoot);
    GlobalSettings::ResetToDefaults();
    UserBehavior::ResetClassState();
    InAppReviewManager::ResetClassState();
    engine::PlatformSettings::SetReview({});
  }

  void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / 0.25))); }

  // Announces each screen as GameManager does, on the virtual clock.
  void Walk(const std::vector<Visit>& visits) {
    for (const auto& v : visits) {
      UserBehavior::ClickCounter += v.tapsBefore;
      Events::EventAggregator::Instance().PublishEvent(Events::ScreenBeingChanged(v.screen));
      RunSeconds(v.seconds);
    }
  }

  // A tap on a button; the frame before it lets newly shown buttons start, as on screen.
  void Click(const std::string& path) {
    RunFrames(1);
    engine::GameObject::Find(path)->GetComponent<engine::ui::Button>()->OnClick();
  }

  std::vector<nlohmann::json> Traced(const std::string& kind, const std::string& key, const std::string& value) const {
    std::vector<nlohmann::json> out;
    for (const auto& line : trace)
      if (line["kind"] == kind && line.value(key, std::string()) == value) out.push_back(line);
    return out;
  }

 private:
  std::string _oldRoot;
};

}  // namespace prompts_test

#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/project.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/log/trace.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/shell/navigation/game_manager.hpp"
#include "support/engine_fixture.hpp"

namespace navigation_test {

// The three kinds of scene (tests/fixtures/navigation/assets/scenes): each with a GameManager,
// a spinner and "Canvas/Main"; the menu also with its panels and progress circles, the others
// with the kid lock's unlock panel (active in the selector, inactive in the game scene).
class NavigationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    _oldRoot = engine::AssetPaths::Root();
    engine::AssetPaths::SetRoot(TAPFARM_TEST_DIR "/fixtures/navigation/assets");
    GameManager::ResetClassState();
    GlobalSettings::ResetToDefaults();
    engine::Trace::SetSink([this](const nlohmann::json& line) { trace.push_back(line); });
  }
  void TearDown() override {
    engine::Trace::SetSink(nullptr);
    EngineTest::TearDown();
    engine::AssetPaths::SetRoot(_oldRoot);
    GameManager::ResetClassState();
    GlobalSettings::ResetToDefaults();
  }

  // Shows `scene` at once, as the program's start does, and runs its first frame.
  void Open(const std::string& scene) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
    RunFrames(1);
    trace.clear();
  }
  static std::shared_ptr<GameManager> Manager() { return GameManager::Current().Lock(); }
  static std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->Name(); }
  static bool IsActive(const std::string& path) { return engine::GameObject::Find(path) != nullptr; }

  void PressBack() {
    engine::InputEvent key;
    key.kind = engine::InputEvent::Kind::KeyDown;
    key.key = engine::KeyCode::Escape;
    engine::Input::PushEvent(key);
    RunFrames(1);
  }

  // The trace lines of one kind; for "event", of one bus event type.
  std::vector<nlohmann::json> Traced(const std::string& kind, const std::string& type = "") const {
    std::vector<nlohmann::json> out;
    for (const auto& line : trace)
      if (line["kind"] == kind && (type.empty() || line["type"] == type)) out.push_back(line);
    return out;
  }
  std::vector<std::string> ScenesLoaded() const {
    std::vector<std::string> out;
    for (const auto& line : Traced("scene_loaded")) out.push_back(line["scene"]);
    return out;
  }

  std::vector<nlohmann::json> trace;

 private:
  std::string _oldRoot;
};

}  // namespace navigation_test

// The farm's own scenery data over an hour's drift: the strip must never run out, and the
// number of objects must stay bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/project.hpp"
#include "engine/core/scene_builder.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/scenes/panorama/global_dispatcher.hpp"
#include "src/scenes/panorama/global_movement_and_zoom.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::GameObject;

// An hour of drift is a distance: the world runs 30 times as fast, so that one frame of 1/30 s
// carries it as far as a second of the normal drift, and an hour takes two minutes.
constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr float kSpeedUp = 30;
constexpr int kFramesPerMinuteOfDrift = 60;

class FarmStripTest : public testing_support::EngineTest {
 protected:
  FarmStripTest() : EngineTest(kFrameSeconds) {}

  // The farm's camera, world and spawners, as its scene file lays them out.
  void SetUp() override {
    EngineTest::SetUp();
    std::ifstream in(engine::AssetPaths::Root() + "/scenes/GameSceneFarm.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    const std::set<std::string> wanted{"Main Camera",     "GlobalMovementAndZoom", "FarCloudDispatcher",
                                       "HillsDispatcher", "SceneryDispatcher",     "GlobalDispatcher"};
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& o : scene["objects"])
      if (wanted.count(o.value("name", ""))) objects.push_back(o);
    ASSERT_EQ(objects.size(), wanted.size());
    for (const auto& original : engine::SceneBuilder::ReadJson({{"objects", objects}}, "GameSceneFarm"))
      engine::Instantiate(original);
    world = GlobalMovementAndZoom::GetInstance();
    ASSERT_NE(world, nullptr);
  }

  // Live copies by template name ("Tree (main)" counts for "Tree").
  static std::map<std::string, std::vector<std::shared_ptr<GameObject>>> Copies() {
    std::map<std::string, std::vector<std::shared_ptr<GameObject>>> copies;
    GameObject::ForEachLoaded([&](GameObject& o) {
      const std::string name = o.Name();
      const auto at = name.find(" (main)");
      if (at != std::string::npos && !o.IsDestroyed())
        copies[name.substr(0, at)].push_back(std::static_pointer_cast<GameObject>(o.shared_from_this()));
    });
    return copies;
  }
  static int ObjectCount() {
    int count = 0;
    GameObject::ForEachLoaded([&](GameObject& o) { count += o.IsDestroyed() ? 0 : 1; });
    return count;
  }
  // Whether the pictures of these copies together span the whole width of the view.
  static bool CoverTheView(const std::vector<std::shared_ptr<GameObject>>& copies, float halfWidth) {
    std::vector<std::pair<float, float>> spans;
    for (const auto& c : copies) {
      const auto bounds = c->GetComponent<engine::SpriteRenderer>()->Bounds();
      spans.emplace_back(bounds.Min().x, bounds.Max().x);
    }
    std::sort(spans.begin(), spans.end());
    float covered = -halfWidth;
    for (const auto& [from, to] : spans)
      if (from <= covered) covered = std::max(covered, to);
    return covered >= halfWidth;
  }
  // Everything the strip copies, seen in the view every minute of an hour of drift.
  void ExpectAFullFarmForAnHour() {
    const float halfWidth = engine::Camera::Main()->ViewportToWorldPoint({1, 1, 0}).x;
    world->xVelocity *= kSpeedUp;
    int most = 0;
    for (int minute = 1; minute <= 60; ++minute) {
      RunFrames(kFramesPerMinuteOfDrift);
      auto copies = Copies();
      auto onScreen = [&](const std::string& name) {
        return std::count_if(copies[name].begin(), copies[name].end(),
                             [&](const auto& c) { return std::abs(c->transform()->Position().x) < halfWidth; });
      };
      EXPECT_TRUE(CoverTheView(copies["Hills"], halfWidth)) << "minute " << minute;
      EXPECT_GE(onScreen("Cloud1") + onScreen("Cloud2") + onScreen("Cloud3"), 2) << "minute " << minute;
      EXPECT_GE(
          onScreen("Tree") + onScreen("TreePine") + onScreen("FruitTree") + onScreen("Barn") + onScreen("Windmill"), 2)
          << "minute " << minute;
      EXPECT_GE(onScreen("Fence") + onScreen("Bush") + onScreen("Flowers") + onScreen("CarParked"), 2)
          << "minute " << minute;
      if (minute == 1) most = ObjectCount() + 10;
      EXPECT_LE(ObjectCount(), most) << "minute " << minute;
      if (::testing::Test::HasFailure()) return;
    }
  }

  std::shared_ptr<GlobalMovementAndZoom> world;
};

TEST_F(FarmStripTest, AnHourOfDriftLeftKeepsAFullFarm) { ExpectAFullFarmForAnHour(); }

TEST_F(FarmStripTest, AnHourOfDriftRightKeepsAFullFarm) {
  world->xVelocity = -world->xVelocity;
  ExpectAFullFarmForAnHour();
}

TEST_F(FarmStripTest, TheQuietTimeCopyLeavesOnceItHasDriftedFarOff) {
  RunFrames(1);
  world->SetLastDispached(GlobalDispatcher::kQuietSeconds + 1);
  RunFrames(1);
  std::shared_ptr<GameObject> copy;
  GameObject::ForEachLoaded([&](GameObject& o) {
    if (o.Name().rfind("CloudDrifting", 0) == 0) copy = std::static_pointer_cast<GameObject>(o.shared_from_this());
  });
  ASSERT_NE(copy, nullptr);
  RunFrames(static_cast<int>(60 / kFrameSeconds));
  EXPECT_TRUE(copy->IsDestroyed()) << "the dispatcher's trigger takes back what it copied";
}

}  // namespace

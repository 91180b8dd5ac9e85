/*
 * Spawns vehicles by running a VehicleDispatcher beside an ObjectsDispatcher on one object, and
 * reads them back as that object's children. The frame counts are the point: the spawn and the gap
 * after a removal are checked frame by frame. A second case leaves the ObjectsDispatcher out and
 * expects nothing to be logged.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_builder.hpp"
#include "src/core/spawners/objects_dispatcher.hpp"
#include "src/scenes/crawlers/vehicle_dispatcher.hpp"
#include "support/engine_fixture.hpp"

namespace {

class VehicleDispatcherTest : public testing_support::EngineTest {
 protected:
  std::shared_ptr<ObjectsDispatcher> MakeKeeper() {
    auto keeper = engine::GameObject::Create("Keeper");
    auto spawner = keeper->AddComponent<ObjectsDispatcher>();
    nlohmann::json file;
    file["objects"] = {{{"name", "Plane"}}, {{"name", "Bus"}}};
    // The templates are in place before VehicleDispatcher joins the object, so its first frame
    // already finds both.
    spawner->Objects = engine::SceneBuilder::ReadJson(file, "templates.json");
    keeper->AddComponent<VehicleDispatcher>();
    return spawner;
  }
  static std::vector<std::string> Children(const std::shared_ptr<ObjectsDispatcher>& spawner) {
    std::vector<std::string> names;
    for (const auto& child : spawner->transform()->Children()) names.push_back(child->Name());
    return names;
  }
};

TEST_F(VehicleDispatcherTest, OneVehicleAtATimeFromTheEntryPointTheNextOneFrameAfterTheLastHasGone) {
  auto spawner = MakeKeeper();
  RunFrames(3);
  ASSERT_EQ(Children(spawner), std::vector<std::string>{"Bus"}) << "its number stripped";
  const auto first = spawner->transform()->GetChild(0);
  EXPECT_EQ(first->Position(), (engine::Vector3{-13, 2, 190}));
  engine::Destroy(first->gameObject());
  // This frame shows the gap: the bus is gone and nothing has replaced it yet; Plane comes with
  // the frame after.
  RunFrames(1);
  EXPECT_EQ(Children(spawner), std::vector<std::string>{});
  RunFrames(1);
  EXPECT_EQ(Children(spawner), std::vector<std::string>{"Plane"}) << "the templates in cycle";
  RunFrames(5);
  EXPECT_EQ(spawner->InstantiatedCount(), 1);
}

TEST_F(VehicleDispatcherTest, AKeeperWithoutASpawnerDoesNothing) {
  engine::GameObject::Create("Keeper")->AddComponent<VehicleDispatcher>();
  RunFrames(3);
  EXPECT_TRUE(logged.empty());
}

}  // namespace

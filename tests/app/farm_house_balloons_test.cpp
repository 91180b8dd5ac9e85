// The farm house lets a balloon go when its animal comes out: from its roof, whether the animal
// stands in the door or the window, and none is left behind once it has flown.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/scenes/hiding/farm_house_controller.hpp"
#include "support/engine_fixture.hpp"

namespace {

class FarmHouseBalloonsTest : public testing_support::EngineTest {};

TEST_F(FarmHouseBalloonsTest, EachAnimalsBalloonRisesFromTheRoofAndLeaves) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("GameSceneFarm"));
  RunFrames(2);
  const auto barn = engine::GameObject::Find("Barn (main)");
  ASSERT_NE(barn, nullptr);
  const auto house = barn->GetComponent<FarmHouseController>();
  ASSERT_NE(house, nullptr);
  for (int animal = 0; animal < static_cast<int>(house->Animals.size()); ++animal) {
    SCOPED_TRACE("animal " + std::to_string(animal));
    house->ChangeAnimal(animal);
    const auto walls = barn->GetComponent<engine::SpriteRenderer>()->Bounds();
    house->DispatchBaloons();
    RunFrames(1);
    const auto balloon = engine::GameObject::Find("HouseBalloon" + std::to_string(animal) + "/FloatingBalloon");
    ASSERT_NE(balloon, nullptr);
    const auto at = balloon->GetComponent<engine::SpriteRenderer>()->Bounds().center;
    EXPECT_GT(at.x, walls.Min().x);
    EXPECT_LT(at.x, walls.Max().x);
    // Above the house's middle, no higher than a balloon's height over its ridge.
    EXPECT_GT(at.y, walls.center.y);
    EXPECT_LT(at.y, walls.Max().y + 1.0f);
  }
  RunFrames(30 * 60);
  int left = 0;
  engine::GameObject::ForEachLoaded([&](engine::GameObject& o) {
    if (o.Name().starts_with("HouseBalloon") && !o.IsDestroyed()) ++left;
  });
  EXPECT_EQ(left, 0) << "balloons flown or popped leave nothing behind";
}

}  // namespace

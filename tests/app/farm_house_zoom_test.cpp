// A tap on the farm house zooms onto it: whether its animal waits in the window or behind the
// door, the whole house is in the view, near its middle, and its hints stand beside it in view.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/scenes/hiding/farm_house_controller.hpp"
#include "src/scenes/panorama/zoomable.hpp"
#include "support/engine_fixture.hpp"

namespace {

class FarmHouseZoomTest : public testing_support::EngineTest {};

TEST_F(FarmHouseZoomTest, EachAnimalsZoomShowsTheWholeHouseNearTheMiddleWithItsHints) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("GameSceneFarm"));
  RunFrames(2);
  const auto barn = engine::GameObject::Find("Barn (main)");
  ASSERT_NE(barn, nullptr);
  const auto house = barn->GetComponent<FarmHouseController>();
  const auto zoomable = barn->GetComponent<Zoomable>();
  ASSERT_TRUE(house && zoomable);
  for (int animal = 0; animal < static_cast<int>(house->Animals.size()); ++animal) {
    const bool inWindow = house->Animals[static_cast<std::size_t>(animal)].InWindow;
    SCOPED_TRACE(inWindow ? "window animal" : "door animal");
    house->ChangeAnimal(animal);
    zoomable->ZoomOn(std::nullopt).Forget();
    RunFrames(90);  // the camera's move takes a second
    const auto camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const float half = camera->OrthographicSize();
    EXPECT_LT(half, 4.0f) << "zoomed in";
    const float middle = camera->transform()->Position().y;
    const auto walls = barn->GetComponent<engine::SpriteRenderer>()->Bounds();
    EXPECT_GT(walls.Min().y, middle - half) << "the house's foot is in the view";
    EXPECT_LT(walls.Max().y, middle + half) << "the house's ridge is in the view";
    EXPECT_LT(std::abs(walls.center.y - middle), half / 3) << "the house sits near the view's middle";
    for (const auto& hint : {house->QuestionMark.Lock()->transform(), house->Notes.Lock()->transform()->Parent()}) {
      const auto at = hint->Position();
      EXPECT_GT(at.y, middle - half) << hint->gameObject()->Name();
      EXPECT_LT(at.y, middle + half) << hint->gameObject()->Name();
      EXPECT_LT(std::abs(at.x - walls.center.x), walls.extents.x + 1.0f) << hint->gameObject()->Name();
    }
    zoomable->Reset();
    RunFrames(90);
  }
}

}  // namespace

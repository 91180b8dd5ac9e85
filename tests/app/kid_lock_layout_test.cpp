// Where the kid lock sits in every game scene, at the screen shapes of a tablet, a phone and the
// longest phone: clear of the back button, whole on the screen, clear of the fireworks, and at
// the same spot of the screen however the camera zooms and moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "src/scenes/toys/firework_rocket_controller.hpp"
#include "support/engine_fixture.hpp"
#include "support/screen_shapes.hpp"

namespace {

std::vector<std::string> GameScenes() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TAPFARM_ASSET_DIR) / "scenes")) {
    const std::string name = entry.path().stem().string();
    if (name.rfind("GameScene", 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// World bounds as screen pixels (bottom-left origin).
engine::Rect OnScreen(const engine::Bounds& b) {
  const auto camera = engine::Camera::Main();
  const engine::Vector3 lo = camera->WorldToScreenPoint(b.Min());
  const engine::Vector3 hi = camera->WorldToScreenPoint(b.Max());
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

engine::Rect LockOnScreen() {
  const auto lock = engine::GameObject::Find("BackMenu/LockButton");
  return lock ? OnScreen(lock->GetComponent<engine::Collider2D>()->Bounds()) : engine::Rect{};
}

// The lock's slider: from the button to the target it is dragged to.
engine::Rect SliderOnScreen() {
  const auto lock = LockOnScreen();
  const auto target = engine::GameObject::Find("BackMenu/TargetContainer/Target");
  const auto to = OnScreen(target->GetComponent<engine::SpriteRenderer>()->Bounds());
  return {lock.x, lock.y, std::max(lock.x + lock.width, to.x + to.width) - lock.x, lock.height};
}

class KidLockLayoutTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    engine::Display::SetSize(engine::DisplayOptions{}.width, engine::DisplayOptions{}.height);
    EngineTest::TearDown();
  }

  void Open(const std::string& scene, testing_support::ScreenShape shape) {
    engine::Display::SetSize(shape.width, shape.height);
    ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
    RunFrames(3);
  }
};

// A tap on any part of the lock must not reach the back button (with its generous hit
// padding), and the lock must be whole on the screen.
TEST_F(KidLockLayoutTest, TheLockIsClearOfTheBackButtonAndWholeOnEveryShape) {
  for (const auto& scene : GameScenes()) {
    for (const auto& shape : testing_support::kScreenShapes) {
      SCOPED_TRACE(scene + " at " + testing_support::ShapeName(shape));
      Open(scene, shape);
      const auto back = engine::GameObject::Find("BackMenu/BackButton");
      ASSERT_NE(back, nullptr);
      const auto button = back->GetComponent<engine::ui::Button>();
      const auto rect = back->GetComponent<engine::ui::RectTransform>()->ScreenRect();
      const float scale = engine::GameObject::Find("BackMenu")->GetComponent<engine::ui::Canvas>()->ScaleFactor();
      const auto lock = LockOnScreen();
      ASSERT_GT(lock.width, 0);
      constexpr int kSteps = 8;
      for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
          const engine::Vector2 p{lock.x + lock.width * i / kSteps, lock.y + lock.height * j / kSteps};
          EXPECT_FALSE(button->HitTest(rect, scale, p)) << "the lock at " << p.x << "," << p.y;
        }
      EXPECT_GE(lock.x, 0);
      EXPECT_LE(lock.x + lock.width, static_cast<float>(shape.width));
      EXPECT_LE(lock.y + lock.height, static_cast<float>(shape.height));
    }
  }
}

// Farm taps zoom the camera onto what was tapped; the demo flies it about. The lock, its
// shadow and its target stay put on the screen and keep their size.
TEST_F(KidLockLayoutTest, TheLockStaysOnItsSpotOfTheScreenWhileTheCameraZooms) {
  Open("GameSceneFarm", testing_support::kSixteenByNine);
  const auto camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  const auto shadow = engine::GameObject::Find("BackMenu/ButtonShadow")->GetComponent<engine::SpriteRenderer>();
  const auto before = LockOnScreen();
  const auto sliderBefore = SliderOnScreen();
  const auto shadowBefore = OnScreen(shadow->Bounds());
  camera->SetOrthographicSize(camera->OrthographicSize() / 2.5f);
  camera->transform()->SetPosition({3.5f, -1.5f, camera->transform()->Position().z});
  RunFrames(3);
  for (const auto& [what, was, now] :
       {std::tuple{"lock", before, LockOnScreen()}, std::tuple{"slider", sliderBefore, SliderOnScreen()},
        std::tuple{"shadow", shadowBefore, OnScreen(shadow->Bounds())}}) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(now.x, was.x, 1.0f);
    EXPECT_NEAR(now.y, was.y, 1.0f);
    EXPECT_NEAR(now.width, was.width, 1.0f);
    EXPECT_NEAR(now.height, was.height, 1.0f);
  }
}

// The rockets fly to where they burst; none may end under the lock's slider, where the lock
// hides it and a tap meant for the lock lands on the show.
TEST_F(KidLockLayoutTest, NoFireworkRocketEndsUnderTheLock) {
  for (const auto& shape : testing_support::kScreenShapes) {
    SCOPED_TRACE(testing_support::ShapeName(shape));
    Open("GameSceneBalloons", shape);
    const auto slider = SliderOnScreen();
    int rockets = 0;
    engine::GameObject::ForEachLoaded([&](engine::GameObject& o) {
      const auto rocket = o.GetComponent<FireworkRocketController>();
      const auto picture = o.GetComponent<engine::SpriteRenderer>();
      if (!rocket || !picture) return;
      ++rockets;
      // Its ring of stars spreads about a world unit around the end of its flight.
      const engine::Bounds burst{rocket->Destination, engine::Vector3{1, 1, 0}};
      EXPECT_FALSE(Overlap(OnScreen(burst), slider)) << o.Name();
    });
    EXPECT_EQ(rockets, 3);
  }
}

}  // namespace

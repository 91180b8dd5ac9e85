// What a child sees when the farm opens, at the screen shapes of a tablet, a phone and the
// longest phone: nothing that answers a tap starts cut off by an edge of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/entities/entity_base_p5.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/scenes/panorama/global_movable.hpp"
#include "src/scenes/panorama/global_movement_and_zoom.hpp"
#include "support/engine_fixture.hpp"
#include "support/screen_shapes.hpp"

namespace {

class FarmLayoutTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    engine::Display::SetSize(engine::DisplayOptions{}.width, engine::DisplayOptions{}.height);
    EngineTest::TearDown();
  }
};

TEST_F(FarmLayoutTest, NothingTappableStartsCutOffAtAnyScreenShape) {
  for (const auto& shape : testing_support::kScreenShapes) {
    engine::Display::SetSize(shape.width, shape.height);
    ASSERT_TRUE(engine::SceneManager::LoadScene("GameSceneFarm"));
    RunFrames(2);
    const auto camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const float half = camera->ViewportToWorldPoint({1, 1, 0}).x;
    int whole = 0;
    engine::GameObject::ForEachLoaded([&](engine::GameObject& o) {
      const auto collider = o.GetComponent<engine::Collider2D>();
      const auto picture = o.GetComponent<engine::SpriteRenderer>();
      // The farm's tap targets are triggers, so that nothing on wheels is shoved by them.
      if (!collider || !picture || !o.ActiveInHierarchy()) return;
      const auto bounds = picture->Bounds();
      const float from = bounds.Min().x, to = bounds.Max().x;
      const bool cut = (from < -half && to > -half) || (from < half && to > half);
      EXPECT_FALSE(cut) << o.Path() << " at " << shape.width << "x" << shape.height;
      if (from >= -half && to <= half) ++whole;
    });
    EXPECT_GE(whole, 12) << "most of the first screen answers a tap, " << shape.width << "x" << shape.height;
  }
}

// Left alone, the world drifts: the animals placed by hand go, and the rows keep bringing more,
// never heaped up at an edge. Twelve minutes' drift (past the point where each row starts over)
// runs 30 times as fast: drift is a distance.
TEST_F(FarmLayoutTest, LongDriftKeepsAnimalsOnScreenAndNoneHeapUp) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("GameSceneFarm"));
  RunFrames(2);
  const auto world = GlobalMovementAndZoom::GetInstance();
  ASSERT_NE(world, nullptr);
  world->xVelocity *= 30;
  const float half = engine::Camera::Main()->ViewportToWorldPoint({1, 1, 0}).x;
  for (int minute = 1; minute <= 12; ++minute) {
    RunFrames(60);
    std::vector<float> xs;
    int onScreen = 0;
    engine::GameObject::ForEachLoaded([&](engine::GameObject& o) {
      // What drifts with the world; the hiding places and the buttons stay where they are.
      if (o.IsDestroyed() || !o.ActiveInHierarchy() || !o.GetComponent<engine::Animator>() ||
          !o.GetComponent<engine::Collider2D>() || !o.GetComponent<GlobalMovable>())
        return;
      const float x = o.transform()->Position().x;
      xs.push_back(x);
      if (std::abs(x) < half) ++onScreen;
    });
    EXPECT_GE(onScreen, 4) << "minute " << minute;
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 3 < xs.size(); ++i)
      ASSERT_GT(xs[i + 3] - xs[i], 0.5f) << "four animals heaped at x = " << xs[i] << ", minute " << minute;
  }
}

// An hour without a touch, at each screen shape, sampled every 32 s of drift: at least six
// characters whole on screen, no two of them on top of each other (one tap, one character), and
// most of the ground row answers a tap. The drift runs 240 times as fast: drift is a distance.
TEST_F(FarmLayoutTest, AnHourLeftAloneKeepsSixCharactersApartOnScreenAndTheGroundRowTappable) {
  constexpr float kGroundRowY = -3.6f;
  constexpr int kPoints = 64;
  for (const auto& shape : testing_support::kScreenShapes) {
    SCOPED_TRACE(testing_support::ShapeName(shape));
    engine::Display::SetSize(shape.width, shape.height);
    ASSERT_TRUE(engine::SceneManager::LoadScene("GameSceneFarm"));
    RunFrames(2);
    const auto world = GlobalMovementAndZoom::GetInstance();
    ASSERT_NE(world, nullptr);
    world->xVelocity *= 240;
    const float half = engine::Camera::Main()->ViewportToWorldPoint({1, 1, 0}).x;
    std::size_t objectsAfterAMinute = 0;
    for (int sample = 1; sample <= 113; ++sample) {
      RunFrames(8);
      std::vector<engine::Bounds> onScreen;
      engine::GameObject::ForEachLoaded([&](engine::GameObject& o) {
        if (o.IsDestroyed() || !o.ActiveInHierarchy() || !o.GetComponent<EntityBaseP5>()) return;
        const auto collider = o.GetComponent<engine::Collider2D>();
        if (!collider) return;
        const auto b = collider->Bounds();
        if (b.Min().x >= -half && b.Max().x <= half) onScreen.push_back(b);
      });
      ASSERT_GE(onScreen.size(), 6u) << "minute " << sample * 32 / 60;
      for (std::size_t i = 0; i < onScreen.size(); ++i)
        for (std::size_t j = i + 1; j < onScreen.size(); ++j) {
          const auto &a = onScreen[i], &b = onScreen[j];
          const float dx = std::min(a.Max().x, b.Max().x) - std::max(a.Min().x, b.Min().x);
          const float dy = std::min(a.Max().y, b.Max().y) - std::max(a.Min().y, b.Min().y);
          ASSERT_FALSE(dx > 0.05f && dy > 0.05f) << "two characters on top of each other at x = " << a.center.x
                                                 << " and " << b.center.x << ", minute " << sample * 32 / 60;
        }
      int answered = 0;
      for (int i = 0; i < kPoints; ++i) {
        const float x = -half + (2 * half) * (i + 0.5f) / kPoints;
        const auto hits = engine::Physics2D::OverlapPointAll({x, kGroundRowY});
        answered += std::any_of(hits.begin(), hits.end(),
                                [](const auto& c) { return c->template GetComponent<EntityBaseP5>() != nullptr; });
      }
      ASSERT_GT(answered, kPoints * 2 / 3) << "of the ground row answers a tap, minute " << sample * 32 / 60;
      std::size_t objects = 0;
      engine::GameObject::ForEachLoaded([&](engine::GameObject&) { ++objects; });
      if (sample == 2) objectsAfterAMinute = objects;
      if (sample > 2) {
        ASSERT_LT(objects, objectsAfterAMinute * 3 / 2) << "nothing piles up, minute " << sample * 32 / 60;
      }
    }
  }
}

// The jelly clouds drift across the top of the sky where the sun is: a cloud passing the sun
// never hides it, and a tap on the sun reaches the sun alone, not the cloud behind it.
TEST_F(FarmLayoutTest, AJellyCloudPassingTheSunNeitherHidesItNorTakesItsTap) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("GameSceneFarm"));
  RunFrames(2);
  const auto sun = engine::GameObject::Find("Sun");
  const auto clouds = engine::GameObject::Find("CloudDispatcher");
  ASSERT_NE(sun, nullptr);
  ASSERT_NE(clouds, nullptr);
  const int sunOrder = sun->GetComponent<engine::SpriteRenderer>()->SortingOrder();
  const auto cloudParts = clouds->GetComponentsInChildren<engine::Renderer>();
  ASSERT_FALSE(cloudParts.empty());
  for (const auto& part : cloudParts) EXPECT_LT(part->SortingOrder(), sunOrder) << part->gameObject()->Path();

  // A cloud's collider over the sun, as one drifting by.
  const auto passing = engine::GameObject::Create("Passing cloud");
  passing->transform()->SetPosition(sun->transform()->Position());
  passing->AddComponent<engine::BoxCollider2D>()->SetSize({3, 2});
  RunFrames(1);
  const auto at = engine::Camera::Main()->WorldToScreenPoint(sun->transform()->Position());
  const auto hits = TouchInspector::GetHitsNames(at, true, true);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], static_cast<std::int32_t>(sun->transform()->GetInstanceID()));
}

}  // namespace

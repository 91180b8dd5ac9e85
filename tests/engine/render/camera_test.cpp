#include "engine/render/camera.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "render_fixture.hpp"
#include "support/screen_shapes.hpp"

namespace {

using engine::Bounds;
using engine::Rect;
using engine::Vector3;

class CameraTest : public render_test::RenderFixture {};

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(CameraTest, ConvertsBetweenWorldScreenAndViewportAtSeveralSizesAndAspects) {
  struct Case {
    Rect pixels;
    float size;
    Vector3 cameraPosition;
    Vector3 world;
    Vector3 screen;  // bottom-left origin, z = depth in front of the camera
  };
  const Case cases[] = {
      // 16:9, the world origin in the middle of the screen.
      {{0, 0, 1920, 1080}, 5, {0, 0, -10}, {0, 0, 0}, {960, 540, 10}},
      // Bottom-left corner of the view: x = -size * aspect, y = -size.
      {{0, 0, 1920, 1080}, 5, {0, 0, -10}, {-5 * 16.0f / 9.0f, -5, 0}, {0, 0, 10}},
      // Up in the world is up on the screen (larger pixel y).
      {{0, 0, 1920, 1080}, 5, {0, 0, -10}, {0, 2.5f, 0}, {960, 810, 10}},
      // 4:3 with a bigger size and a moved camera.
      {{0, 0, 800, 600}, 10, {3, -2, -5}, {3 + 10 * 4.0f / 3.0f, -2, 1}, {800, 300, 6}},
      // Portrait phone: one world unit is 2340 / 10 pixels both ways.
      {{0, 0, 1080, 2340}, 5, {0, 0, -10}, {1, 1, 0}, {774, 1404, 10}},
      // A camera drawing to part of the screen.
      {{100, 50, 400, 400}, 2, {0, 0, -10}, {2, 2, -10}, {500, 450, 0}},
  };
  for (const auto& c : cases) {
    auto camera = MakeCamera(c.cameraPosition, c.size);
    camera->SetPixelRect(c.pixels);
    const std::string what = "rect " + std::to_string(c.pixels.width) + "x" + std::to_string(c.pixels.height) +
                             " size " + std::to_string(c.size) + " world (" + std::to_string(c.world.x) + ", " +
                             std::to_string(c.world.y) + ")";
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, what);
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, what);
    const Vector3 viewport{(c.screen.x - c.pixels.x) / c.pixels.width, (c.screen.y - c.pixels.y) / c.pixels.height,
                           c.screen.z};
    ExpectNear(camera->WorldToViewportPoint(c.world), viewport, what);
    ExpectNear(camera->ViewportToWorldPoint(viewport), c.world, what);
    engine::Destroy(camera->gameObject());
    engine::Engine::RunFrame();
  }
}

TEST_F(CameraTest, AspectFollowsTheDisplayUnlessAPixelRectIsSet) {
  auto camera = MakeCamera({0, 0, -10});
  engine::Display::SetSize(800, 400);
  EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
  ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 640, .height = 480}));
  EXPECT_FLOAT_EQ(camera->Aspect(), 4.0f / 3.0f);
  camera->SetPixelRect({0, 0, 100, 100});
  EXPECT_FLOAT_EQ(camera->Aspect(), 1.0f);
}

TEST_F(CameraTest, ADisplayOfAnotherShapeShowsTheWholeViewBetweenBars) {
  struct Case {
    int width, height;
    engine::Rect game;  // the part drawn to, bottom-left origin
  };
  std::vector<Case> cases = {
      {300, 600, {0, 187, 300, 225}},    // portrait: bars above and below, the 4:3 view whole
      {2400, 600, {500, 0, 1400, 600}},  // wider than 21:9: bars at the sides
  };
  // Every screen the game is laid out for, from 4:3 to the longest phone, fills the window.
  for (const auto& shape : testing_support::kScreenShapes)
    cases.push_back(
        {shape.width, shape.height, {0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)}});
  auto camera = MakeCamera({0, 0, -10});
  ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 640, .height = 480}));
  for (const auto& c : cases) {
    engine::Display::SetSize(c.width, c.height);
    EXPECT_EQ(engine::Display::GameRect(), c.game) << c.width << "x" << c.height;
    const float halfWidth = 5 * c.game.width / c.game.height;
    const engine::Vector3 topLeft = camera->WorldToScreenPoint({-halfWidth, 5, 0});
    EXPECT_NEAR(topLeft.x, c.game.x, 0.01f);
    EXPECT_NEAR(topLeft.y, c.game.y + c.game.height, 0.01f);
    const engine::Vector3 centre = camera->ScreenToWorldPoint({c.width / 2.0f, c.height / 2.0f, 0});
    EXPECT_NEAR(centre.x, 0, 0.02f);
    EXPECT_NEAR(centre.y, 0, 0.05f);  // bars of whole pixels
  }
}

TEST_F(CameraTest, FrustumBoxTestKeepsBoxesThatTouchTheView) {
  // View: x in [-10, 10], y in [-5, 5], z from -9.7 (near) to 990 (far).
  auto camera = MakeCamera({0, 0, -10});
  camera->SetPixelRect({0, 0, 200, 100});
  const auto planes = camera->CalculateFrustumPlanes();
  struct Case {
    Bounds box;
    bool inside;
  };
  const Case cases[] = {
      {{{0, 0, 0}, {1, 1, 0}}, true},       {{{10.5f, 0, 0}, {1, 1, 0}}, true},  // overlaps the right edge
      {{{11.5f, 0, 0}, {1, 1, 0}}, false},                                       // just right of it
      {{{-11.5f, 0, 0}, {1, 1, 0}}, false}, {{{0, 6.2f, 0}, {1, 1, 0}}, false},  // above
      {{{0, -5.9f, 0}, {1, 1, 0}}, true},                                        // overlaps the bottom edge
      {{{0, 0, -20}, {1, 1, 0}}, false},                                         // behind the camera
      {{{0, 0, 2000}, {1, 1, 0}}, false},                                        // beyond the far plane
      {{{0, 0, 0}, {50, 50, 0}}, true},                                          // larger than the view
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::TestPlanesAABB(planes, c.box), c.inside)
        << "box at (" << c.box.center.x << ", " << c.box.center.y << ", " << c.box.center.z << ")";
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  auto untagged = engine::GameObject::Create("Other")->AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::Main(), nullptr);
  auto first = MakeCamera({0, 0, -10});
  auto second = MakeCamera({5, 0, -10});
  EXPECT_EQ(engine::Camera::Main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(engine::Camera::Main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(engine::Camera::Main(), nullptr);
}

}  // namespace

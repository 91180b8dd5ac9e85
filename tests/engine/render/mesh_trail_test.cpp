#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/detail/sdl/mesh_picture_cache.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/trail_renderer.hpp"
#include "render_fixture.hpp"

namespace {

using engine::Color;
using engine::Vector3;

class MeshTrailTest : public render_test::RenderFixture {};

TEST_F(MeshTrailTest, ReshapedMeshIsDrawnWhereItsVerticesAre) {
  ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 100, .height = 100}));
  auto camera = MakeCamera({0, 0, -10});
  camera->SetBackgroundColor(Color::Black());
  auto object = engine::GameObject::Create("jelly");
  object->transform()->SetPosition({1, 0, 0});
  auto renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->SetSprite(SolidSprite({1, 1, 0, 1}, 8));
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
  mesh->SetUvs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  renderer->SetMesh(mesh);
  const std::array<int, 3> yellow{255, 255, 0}, black{0, 0, 0};
  auto shot = Screenshot();
  EXPECT_EQ(RgbAt(shot, *camera, {1, 0, 0}), yellow);
  EXPECT_EQ(RgbAt(shot, *camera, {2.5f, 0, 0}), black);

  // A soft body stretches the right side out.
  mesh->SetVertices({{-1, -1, 0}, {3, -1, 0}, {3, 1, 0}, {-1, 1, 0}});
  shot = Screenshot();
  EXPECT_EQ(RgbAt(shot, *camera, {3.5f, 0, 0}), yellow);
  EXPECT_NEAR(renderer->Bounds().Max().x, 4, 1e-4f);

  // Fewer vertices than the triangles use: not drawn, not a crash.
  mesh->SetVertices({{0, 0, 0}});
  engine::Engine::RunFrame();
  EXPECT_FALSE(renderer->IsVisible());
  EXPECT_EQ(RgbAt(Screenshot(), *camera, {1, 0, 0}), black);
  EXPECT_THROW(mesh->SetTriangles({0, 1, 2}), std::invalid_argument);
  EXPECT_THROW(mesh->SetTriangles({0, 0}), std::invalid_argument);
}

// The software renderer fills textured triangles slowly, so a mesh that holds still is drawn
// from a picture of itself: the same pixels, and only while it holds still.
TEST_F(MeshTrailTest, AMeshAtRestIsDrawnFromAPictureOfItselfWithTheSamePixels) {
  using engine::sdl::MeshPictureCache;
  ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 120, .height = 100}));
  auto camera = MakeCamera({0, 0, -10});
  camera->SetBackgroundColor({0.2f, 0.3f, 0.4f, 1});
  // A picture whose every texel differs, half of it see-through.
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      for (int v : {x * 16, y * 16, 255 - x * 8, y < 8 ? 255 : 128}) rgba.push_back(static_cast<std::uint8_t>(v));
    }
  }
  auto image = std::make_shared<const engine::Image>(16, 16, std::move(rgba));
  auto object = engine::GameObject::Create("jelly");
  auto renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->SetSprite(engine::Sprite::Create(image, {0, 0, 16, 16}));
  auto mesh = std::make_shared<engine::Mesh>();
  // A fan of six triangles about the centre, as a soft body makes.
  std::vector<Vector3> ring{{0, 0, 0}};
  std::vector<engine::Vector2> uvs{{0.5f, 0.5f}};
  std::vector<int> triangles;
  for (int i = 0; i < 6; ++i) {
    const float angle = static_cast<float>(i) * 3.14159265f / 3;
    ring.push_back({3.3f * std::cos(angle), 3.1f * std::sin(angle), 0});
    uvs.push_back({0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
    for (int k : {0, 1 + i, 1 + (i + 1) % 6}) triangles.push_back(k);
  }
  mesh->SetVertices(ring);
  mesh->SetUvs(uvs);
  mesh->SetTriangles(triangles);
  renderer->SetMesh(mesh);

  auto sameAs = [](const engine::Image& a, const engine::Image& b) {
    for (int y = 0; y < a.Height(); ++y) {
      for (int x = 0; x < a.Width(); ++x) {
        const Color p = a.PixelAt(x, y), q = b.PixelAt(x, y);
        if (std::fabs(p.r - q.r) > 2.5f / 255 || std::fabs(p.g - q.g) > 2.5f / 255 || std::fabs(p.b - q.b) > 2.5f / 255)
          return ::testing::AssertionFailure() << "differs at " << x << ", " << y;
      }
    }
    return ::testing::AssertionSuccess();
  };
  const auto filled = Screenshot();
  for (int frame = 0; frame < MeshPictureCache::kSteadyFrames; ++frame) Screenshot();
  EXPECT_EQ(MeshPictureCache::PictureCount(), 1u);
  EXPECT_TRUE(sameAs(Screenshot(), filled));

  // Wobbling: filled where it is every frame, no pictures piling up.
  for (int frame = 1; frame <= 10; ++frame) {
    ring[1].x = 3.3f + 0.2f * static_cast<float>(frame);
    mesh->SetVertices(ring);
    const auto shot = Screenshot();
    EXPECT_EQ(MeshPictureCache::PictureCount(), 0u) << "frame " << frame;
    EXPECT_NE(RgbAt(shot, *camera, {ring[1].x - 0.3f, 0, 0}), RgbAt(shot, *camera, {ring[1].x + 0.3f, 0, 0}));
  }
  // Back at rest, then gone: its picture goes with it.
  ring[1].x = 3.3f;
  mesh->SetVertices(ring);
  for (int frame = 0; frame <= MeshPictureCache::kSteadyFrames; ++frame) Screenshot();
  EXPECT_TRUE(sameAs(Screenshot(), filled));
  renderer->SetEnabled(false);
  Screenshot();
  EXPECT_EQ(MeshPictureCache::PictureCount(), 0u);
}

TEST_F(MeshTrailTest, TrailKeepsTheLastSecondsOfMovement) {
  MakeCamera({0, 0, -10});
  auto object = engine::GameObject::Create("comet");
  auto trail = object->AddComponent<engine::TrailRenderer>();
  trail->SetTime(0.5f);
  trail->SetStartWidth(0.4f);
  trail->SetEndWidth(0.0f);
  // One frame is 1/60 s; move 0.2 units a frame for 60 frames.
  for (int frame = 0; frame < 60; ++frame) {
    object->transform()->SetPosition({-6 + 0.2f * frame, 0, 0});
    engine::Engine::RunFrame();
  }
  // About half a second of points, from where it is back to 30 frames ago.
  EXPECT_NEAR(trail->PositionCount(), 31, 1);
  const auto bounds = trail->Bounds();
  EXPECT_NEAR(bounds.Max().x, -6 + 0.2f * 59 + 0.2f, 1e-3f);
  EXPECT_NEAR(bounds.Min().x, -6 + 0.2f * 29 - 0.2f, 0.21f);
  EXPECT_TRUE(trail->IsVisible());

  // Standing still, the old points run out and nothing is left to draw.
  for (int frame = 0; frame < 40; ++frame) engine::Engine::RunFrame();
  EXPECT_EQ(trail->PositionCount(), 1);
  EXPECT_FALSE(trail->IsVisible());
}

// A brush lifted and put down elsewhere paints two strokes, not a line across the gap.
TEST_F(MeshTrailTest, TrailPausedAndResumedLeavesAGapBetweenItsStrokes) {
  ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 640, .height = 480}));
  auto camera = MakeCamera({0, 0, -10});
  auto object = engine::GameObject::Create("brush");
  auto trail = object->AddComponent<engine::TrailRenderer>();
  trail->SetTime(1000);
  trail->SetStartWidth(0.5f);
  trail->SetEndWidth(0.5f);
  const auto stroke = [&](float fromX, float toX) {
    for (float x = fromX; x <= toX; x += 0.25f) {
      object->transform()->SetPosition({x, 0, 0});
      engine::Engine::RunFrame();
    }
  };
  stroke(-4, -1);
  trail->SetEmitting(false);
  stroke(-0.75f, 0.75f);
  const int paused = trail->PositionCount();
  trail->SetEmitting(true);
  stroke(1, 4);
  EXPECT_EQ(paused, 13) << "nothing recorded while not emitting";
  const auto shot = Screenshot();
  const std::array<int, 3> white{255, 255, 255}, background = RgbAt(shot, *camera, {0, 3, 0});
  EXPECT_EQ(RgbAt(shot, *camera, {-2.5f, 0, 0}), white);
  EXPECT_EQ(RgbAt(shot, *camera, {2.5f, 0, 0}), white);
  EXPECT_NE(background, white);
  EXPECT_EQ(RgbAt(shot, *camera, {0, 0, 0}), background) << "no ribbon across the gap";
  trail->Clear();
  EXPECT_EQ(trail->PositionCount(), 0);
}

}  // namespace

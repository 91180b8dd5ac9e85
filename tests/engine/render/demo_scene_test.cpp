#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/render/text_renderer.hpp"
#include "render_fixture.hpp"

namespace {

class DemoSceneTest : public render_test::RenderFixture {};

TEST_F(DemoSceneTest, ScreenshotShowsEachSpriteWhereTheCameraPutsIt) {
  ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 320, .height = 180}));
  problems.clear();
  ASSERT_TRUE(engine::SceneManager::LoadScene("Demo"));
  EXPECT_TRUE(problems.empty()) << problems.front();
  auto camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  const auto shot = Screenshot();
  const auto sky = RgbAt(shot, *camera, camera->ViewportToWorldPoint({0.02f, 0.5f, 10}));
  EXPECT_EQ(sky, (std::array<int, 3>{0x8F, 0xD3, 0xF4}));
  for (const char* name : {"Sun", "Tree", "House", "Cow"}) {
    auto object = engine::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    auto renderer = object->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer->GetSprite(), nullptr) << name;
    EXPECT_TRUE(renderer->IsVisible()) << name;
    EXPECT_NE(RgbAt(shot, *camera, object->transform()->Position()), sky) << name << " is not drawn at its place";
  }
  EXPECT_TRUE(engine::GameObject::Find("Label")->GetComponent<engine::TextRenderer>()->IsVisible());
}

}  // namespace

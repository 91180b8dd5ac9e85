// The menu at the screen shapes of a tablet, a phone and the longest phone: the pictures of the
// sky stand where no button or card of the menu lies over them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "support/engine_fixture.hpp"
#include "support/screen_shapes.hpp"

namespace {

class MenuLayoutTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    engine::Display::SetSize(engine::DisplayOptions{}.width, engine::DisplayOptions{}.height);
    EngineTest::TearDown();
  }
};

// In screen pixels, bottom-left origin.
struct Box {
  float left, bottom, right, top;
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

Box PictureBox(const std::string& name) {
  const auto object = engine::GameObject::Find(name);
  EXPECT_NE(object, nullptr) << name;
  if (!object) return {};
  const auto bounds = object->GetComponent<engine::SpriteRenderer>()->Bounds();
  const auto camera = engine::Camera::Main();
  const auto min = camera->WorldToScreenPoint(bounds.Min()), max = camera->WorldToScreenPoint(bounds.Max());
  return {min.x, min.y, max.x, max.y};
}

Box UiBox(const std::string& path) {
  const auto canvas = engine::GameObject::Find("Canvas");
  const auto found = canvas ? canvas->transform()->Find(path) : nullptr;
  EXPECT_NE(found, nullptr) << path;
  if (!found) return {};
  found->gameObject()->SetActive(true);  // the star card shows on a first visit only
  const auto rect = found->gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenRect();
  return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

TEST_F(MenuLayoutTest, NoButtonOrCardCoversTheSunOrTheClouds) {
  for (const auto& shape : testing_support::kScreenShapes) {
    engine::Display::SetSize(shape.width, shape.height);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Menu"));
    RunFrames(2);
    for (const char* picture : {"Sun", "Cloud Big", "Cloud Small"})
      for (const char* control : {"Main/OptionsButton", "Main/PlayButton", "FRPanel"})
        EXPECT_FALSE(PictureBox(picture).Overlaps(UiBox(control)))
            << control << " covers " << picture << " at " << testing_support::ShapeName(shape);
  }
}

}  // namespace

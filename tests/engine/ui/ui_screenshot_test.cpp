/*
 * Takes headless screenshots and reads single pixels to check that the canvas is drawn over the
 * world and that a pressed button is tinted.
 */
#include <unistd.h>

#include <filesystem>

#include "engine/render/camera.hpp"
#include "engine/render/picture_file.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "ui_fixture.hpp"

namespace engine::ui {
namespace {

// Saves the picture of one new frame to a temporary file and reads it back. Input pushed before
// the call is handled in that frame. A failed read gives a 0 x 0 image, as the function returns a
// value and so cannot use ASSERT.
engine::Image Screenshot() {
  Display::SetDrawNeeded(true);
  Engine::RunFrame();
  // The process id keeps test runs going on at the same time off each other's file.
  const auto path = std::filesystem::temp_directory_path() / ("tapfarm_ui_shot_" + std::to_string(::getpid()) + ".png");
  EXPECT_TRUE(Display::SaveScreenshot(path.string()));
  std::string error;
  auto image = ReadPictureFile(path.string(), error);
  std::filesystem::remove(path);
  EXPECT_NE(image, nullptr) << error;
  return image ? *image : engine::Image(0, 0, {});
}

using UiScreenshotTest = UiTest;

TEST_F(UiScreenshotTest, UiDrawsOverTheWorldAndPressedButtonsDarken) {
  auto cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  cameraObject->AddComponent<Camera>()->SetBackgroundColor(Color::Black());
  auto world = GameObject::Create("Cow")->AddComponent<SpriteRenderer>();
  world->SetSprite(Sprite::Create(std::make_shared<const engine::Image>(engine::Image::Filled(100, 100, {0, 0, 1, 1})),
                                  {0, 0, 100, 100}));
  // A red button over the sprite at the centre; the screen's top-left corner stays world.
  auto rect = MakeRect("Play", canvas, {200, 200});
  rect->gameObject()->AddComponent<Image>()->SetColor({1, 0, 0, 1});
  auto button = rect->gameObject()->AddComponent<Button>();

  auto shot = Screenshot();
  ASSERT_EQ(shot.Width(), 1280);
  const Color centre = shot.PixelAt(640, 360);
  EXPECT_GT(centre.r, 0.95f);
  EXPECT_LT(centre.b, 0.05f);
  EXPECT_LT(shot.PixelAt(5, 5).r, 0.05f);

  Input::PushEvent({InputEvent::Kind::FingerDown, 1, {640, 360}});
  shot = Screenshot();
  const Color pressed = shot.PixelAt(640, 360);
  // The image's own red is 1, so the tint leaves just the pressed colour's red.
  EXPECT_NEAR(pressed.r, button->PressedColor().r, 0.02f);
}

}  // namespace
}  // namespace engine::ui

/*
 * Builds a photo frame from plain objects under a fixed camera and checks its album, its resizing
 * and its answer to taps. MakeFrame puts the child objects and the photos in place before it runs
 * the first frame, so the controller starts with a complete album. The tests then call the
 * controller directly or send taps as lists of the object ids under the finger. The album's place,
 * the photo shown and the small or maximized state carry over from one call to the next, so the
 * order of the steps within a test matters.
 */
#include "src/scenes/photos/photo_frame_controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "support/tap_fixture.hpp"

namespace {

using engine::GameObject;

class PhotoFrameControllerTest : public testing_support::TapTest {
 protected:
  void SetUp() override {
    TapTest::SetUp();
    auto cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // The camera stands off the origin, so a frame centred on it can be told from one moved to (0,
    // 0).
    cam->transform()->SetPosition({1, 2, -10});
    camera = cam->AddComponent<engine::Camera>();
    // 1600 by 900 with size 5 shows 10 units of height and 10 * 16 / 9 = 17.78 of width.
    camera->SetPixelRect({0, 0, 1600, 900});
    camera->SetOrthographicSize(5);
  }

  // A frame 4 by 3 units at (5, 3), small, with a photo child and a close button.
  std::shared_ptr<PhotoFrameController> MakeFrame(std::vector<std::string> photos) {
    auto go = GameObject::Create("PhotoFrame");
    go->transform()->SetPosition({5, 3, 0});
    go->transform()->SetLocalScale({0.5f, 0.5f, 1});
    auto background = go->AddComponent<engine::SpriteRenderer>();
    // 800 by 600 pixels make 8 by 6 units at 100 pixels a unit, and the scale of 0.5 brings that
    // to 4 by 3.
    background->SetSprite(engine::Sprite::Create(
        std::make_shared<const engine::Image>(engine::Image::Filled(800, 600, engine::Color::White())),
        {0, 0, 800, 600}));
    auto photo = GameObject::Create("photo", go->transform());
    photo->AddComponent<engine::SpriteRenderer>();
    // The controller is handed neither child, so it has to find them under its own object.
    // `button` refers to the frame made last.
    button = GameObject::Create("buttonCancel", go->transform());
    button->AddComponent<engine::SpriteRenderer>();
    auto frame = go->AddComponent<PhotoFrameController>();
    // The photos go in after the component is added but before the frame below, in which it
    // starts.
    for (const auto& p : photos) frame->Photos.push_back(engine::Sprite::LoadAsset(p));
    RunFrames(1);
    return frame;
  }

  std::shared_ptr<engine::Camera> camera;
  std::shared_ptr<GameObject> button;
};

TEST_F(PhotoFrameControllerTest, APhotoIsPickedByTheStartOfItsNameInAnyCase) {
  auto frame = MakeFrame({"sprites/animals/sheep", "sprites/photos/cow", "sprites/photos/sheeps"});
  struct Case {
    std::string prefix;
    bool found;
    std::string shown;
  };
  // The rows share one frame and build on each other: "Sheepy" and "Pig" expect "sheep" because
  // the empty prefix put it there. Names are compared without their folders.
  const Case cases[] = {
      {"Sheeps", true, "sheeps"},  // not the "sheep" before it: one letter short
      {"SHEEPS", true, "sheeps"}, {"Cow", true, "cow"}, {"", true, "sheep"},  // the empty prefix takes the first photo
      {"Sheepy", false, "sheep"},                                             // no match keeps what was shown
      {"Pig", false, "sheep"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix);
    EXPECT_EQ(frame->ShowSpriteFromAlbumByName(c.prefix), c.found);
    EXPECT_EQ(frame->SpriteName(), c.shown);
  }
  frame->ShowSpriteFromAlbumNext();
  EXPECT_EQ(frame->SpriteName(), "cow") << "the name search never moves the album's place";
}

TEST_F(PhotoFrameControllerTest, PagingWrapsAroundAndIgnoresPlacesOutsideTheAlbum) {
  auto frame = MakeFrame({"sprites/photos/cow", "sprites/photos/pig", "sprites/photos/horse", "sprites/photos/goat",
                          "sprites/photos/dog"});
  // A new album stands at place 0, so one step back wraps to place 4, the dog, and one step on
  // returns to the cow.
  EXPECT_TRUE(frame->ShowSpriteFromAlbumPrev());
  EXPECT_EQ(frame->SpriteName(), "dog");
  EXPECT_TRUE(frame->ShowSpriteFromAlbumNext());
  EXPECT_EQ(frame->SpriteName(), "cow");
  // The places run from 0 to 4, so 5 and -1 are the nearest ones outside. A refused place leaves
  // the shown photo alone.
  EXPECT_FALSE(frame->ShowSpriteFromAlbumByIndex(5));
  EXPECT_FALSE(frame->ShowSpriteFromAlbumByIndex(-1));
  EXPECT_EQ(frame->SpriteName(), "cow");

  // An empty album has no place to wrap to and no first photo for the empty prefix, so each call
  // reports false.
  auto empty = MakeFrame({});
  EXPECT_FALSE(empty->ShowSpriteFromAlbumNext());
  EXPECT_FALSE(empty->ShowSpriteFromAlbumPrev());
  EXPECT_FALSE(empty->ShowSpriteFromAlbumByName(""));
  EXPECT_FALSE(empty->ShowSprite(nullptr));
}

TEST_F(PhotoFrameControllerTest, MaximizedTheFrameFillsTheScreenOnTheCameraAndGoesBackToItsPlace) {
  auto frame = MakeFrame({"sprites/photos/cow"});
  // 4 by 3 under a camera of size 5 at 16:9: 0.9 of the width would make it 12 high, more than
  // the 10 visible, so the height rule gives k = 10 * 0.9 / 3 = 3.
  frame->Maximize();
  EXPECT_TRUE(frame->Maximized);
  EXPECT_NEAR(frame->transform()->LocalScale().x, 0.5f * 3, 1e-4f);
  EXPECT_NEAR(frame->transform()->LocalScale().y, 0.5f * 3, 1e-4f);
  // The frame takes x and y from the camera but stays at z 0, ten units from the camera's -10. It
  // now measures 12 by 9, which is 90% of the visible height.
  EXPECT_EQ(frame->transform()->Position(), (engine::Vector3{1, 2, 0})) << "on the camera, in front of it";
  EXPECT_TRUE(button->GetComponent<engine::SpriteRenderer>()->Enabled());

  // The height is 9 by now, so k = 10 * 0.9 / 9 = 1 and a second call must not enlarge it again.
  frame->Maximize();  // already big: k is 1
  EXPECT_NEAR(frame->transform()->LocalScale().x, 0.5f * 3, 1e-3f);

  // A wide frame follows the width rule: 8 by 2, k = 17.78 * 0.9 / 8.
  frame->MinimizeToBase();
  // The sprite's 8 by 6 units become 8 by 2. The height rule alone would give k = 10 * 0.9 / 2 =
  // 4.5 and a width of 36, so the smaller k of about 2 from the width has to win.
  frame->transform()->SetLocalScale({1, 1.0f / 3, 1});
  frame->Rescale(0.9f);
  EXPECT_NEAR(frame->transform()->LocalScale().x, 10 * 16.0f / 9 * 0.9f / 8, 1e-3f);

  // The scale is put back by hand so that the round trip below starts from the small frame.
  frame->transform()->SetLocalScale({0.5f, 0.5f, 1});
  frame->Maximize();
  frame->MinimizeToBase();
  EXPECT_FALSE(frame->Maximized);
  EXPECT_EQ(frame->transform()->LocalPosition(), (engine::Vector3{5, 3, 0}));
  EXPECT_EQ(frame->transform()->LocalScale(), (engine::Vector3{0.5f, 0.5f, 1}));
  EXPECT_FALSE(button->GetComponent<engine::SpriteRenderer>()->Enabled());
}

TEST_F(PhotoFrameControllerTest, ATapMaximizesAndTheCloseButtonMinimizesOnlyWhenAsked) {
  auto frame = MakeFrame({"sprites/photos/cow"});
  // The close button lies on the frame, so a finger on it has both ids under it.
  Tap({Id(frame), Id(button)});
  EXPECT_FALSE(frame->Maximized) << "a tap on the close button is the button's, not the frame's";
  Tap({Id(frame)});
  EXPECT_TRUE(frame->Maximized);
  Tap({Id(frame), Id(button)});
  EXPECT_TRUE(frame->Maximized) << "MinimizeOnClose is off";
  frame->MinimizeOnClose = true;
  Tap({Id(frame), Id(button)});
  EXPECT_FALSE(frame->Maximized);
}

TEST_F(PhotoFrameControllerTest, HideOnStartDeactivatesTheFrame) {
  auto go = GameObject::Create("Hidden Frame");
  // The flag is read when the component starts, so it is set before the first frame. This object
  // has no photo, button or renderer, and hiding has to work without them.
  go->AddComponent<PhotoFrameController>()->HideOnStart = true;
  RunFrames(1);
  EXPECT_FALSE(go->ActiveSelf());
}

}  // namespace

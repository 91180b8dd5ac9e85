/*
 * Checks how the photo of a zoomed object is shown, hidden and tapped. SetUp joins a zooming
 * camera, a world, a factory with the frame as its child, and a cow that counts its sounds. The
 * frame is reached in two ways: through the zoom's FocusOn and FocusOff events, with a photo
 * chosen from the object's name, or through published requests that carry the photo's name. Taps
 * go to the frame itself, and the sound they play belongs to the object in focus. Most tests raise
 * the events by hand; the countdown test runs a real zoom.
 */
#include "src/scenes/photos/photo_frame_factory.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "src/core/entities/entity_interfaces.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/scenes/panorama/global_movement_and_zoom.hpp"
#include "src/scenes/panorama/global_zoom.hpp"
#include "src/scenes/photos/photo_frame_controller.hpp"
#include "src/scenes/photos/show_photo_trigger.hpp"
#include "support/tap_fixture.hpp"

namespace {

using engine::GameObject;

// Counts the calls of the one operation the frame uses.
class SoundCounter : public engine::Component, public IEntityWithMainSound {
 public:
  // The co_return makes this a coroutine that ends without waiting, so a caller that awaits it is
  // not held up.
  engine::Task<> PlayMainSound() override {
    ++played;
    co_return;
  }
  int played = 0;
};

class PhotoFrameFactoryTest : public testing_support::TapTest {
 protected:
  void SetUp() override {
    TapTest::SetUp();
    auto cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->SetPixelRect({0, 0, 1280, 720});
    zoom = cam->AddComponent<GlobalZoom>();
    GameObject::Create("World")->AddComponent<GlobalMovementAndZoom>();
    auto factoryObject = GameObject::Create("PhotoFrameFactory");
    factory = factoryObject->AddComponent<PhotoFrameFactory>();
    // The factory is not handed the frame; it has to find it among its children, so the frame is
    // in place before the first frame runs.
    auto frameObject = GameObject::Create("PhotoFrame", factoryObject->transform());
    frameObject->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::Create(
        std::make_shared<const engine::Image>(engine::Image::Filled(40, 30, engine::Color::White())), {0, 0, 40, 30}));
    GameObject::Create("photo", frameObject->transform())->AddComponent<engine::SpriteRenderer>();
    frame = frameObject->AddComponent<PhotoFrameController>();
    for (const char* p : {"sprites/photos/cow", "sprites/photos/sheeps", "sprites/photos/watermelons"})
      frame->Photos.push_back(engine::Sprite::LoadAsset(p));
    // The "(Clone)" is there on purpose: the name has to be cut to "Cow" before it can match the
    // photo "cow".
    cow = GameObject::Create("Cow White(Clone)");
    cow->transform()->SetPosition({2, 0, 0});
    cowSound = cow->AddComponent<SoundCounter>();
    RunFrames(1);
  }

  // Raises the event directly, so the photo appears without a camera glide and with no return
  // countdown running.
  void Focus(const std::shared_ptr<GameObject>& target) {
    zoom->FocusOn.Invoke(target->Name(), engine::Ref<engine::Transform>(target->transform()));
  }
  bool Shown() const { return frame->gameObject()->ActiveSelf(); }

  std::shared_ptr<GlobalZoom> zoom;
  std::shared_ptr<PhotoFrameFactory> factory;
  std::shared_ptr<PhotoFrameController> frame;
  std::shared_ptr<GameObject> cow;
  std::shared_ptr<SoundCounter> cowSound;
};

TEST_F(PhotoFrameFactoryTest, ThePhotoPrefixIsTheFirstWordWithoutClone) {
  // The text is cut at the first space and loses each "(Clone)" before it: "Barn(Clone)(Clone)
  // (main)" gives "Barn". A leading space leaves an empty first word.
  const std::pair<std::string, std::string> cases[] = {
      {"Cow White(Clone)", "Cow"},           {"watermelons(Clone)", "watermelons"},
      {"Sheeps Family(Clone)", "Sheeps"},    {" Cow", ""},
      {"Barn(Clone)(Clone) (main)", "Barn"}, {"Turkey", "Turkey"},
  };
  for (const auto& [name, prefix] : cases) EXPECT_EQ(PhotoFrameFactory::PhotoPrefixOf(name), prefix) << name;
}

TEST_F(PhotoFrameFactoryTest, TheZoomedObjectsPhotoComesAndGoesWithTheFocus) {
  EXPECT_FALSE(Shown()) << "hidden from the start";
  Focus(cow);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(frame->SpriteName(), "cow");
  // The frame is enlarged first, so that losing the focus has both a photo to hide and a size to
  // undo.
  frame->Maximize();
  zoom->FocusOff.Invoke(cow->Name(), engine::Ref<engine::Transform>(cow->transform()));
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(frame->Maximized) << "back to its small self for the next show";

  // The prefix is "Pig" and the album holds no such photo, so the frame stays hidden and the miss
  // is logged.
  auto pig = GameObject::Create("Pig (main)");
  Focus(pig);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Logged("No photo for 'Pig'"));

  Events::EventAggregator::Instance().PublishEvent(Events::ShowPhotoRequest("watermelons"));
  EXPECT_TRUE(Shown());
  EXPECT_EQ(frame->SpriteName(), "watermelons");
  Events::EventAggregator::Instance().PublishEvent(Events::HidePhotoRequest());
  EXPECT_FALSE(Shown());
  Events::EventAggregator::Instance().PublishEvent(Events::ShowPhotoRequest("Onions"));
  EXPECT_TRUE(Logged("No photo for 'Onions'"));
}

TEST_F(PhotoFrameFactoryTest, ATriggerTappedAsksForItsPhoto) {
  auto trigger = GameObject::Create("Sign")->AddComponent<ShowPhotoTrigger>();
  trigger->PhotoName = "Sheeps";
  RunFrames(1);
  Tap({Id(trigger)});
  EXPECT_EQ(frame->SpriteName(), "sheeps");
  // The photo is hidden again so that the second tap would be seen if it showed it. The sprite's
  // name could not tell, as it may stay "sheeps".
  Events::EventAggregator::Instance().PublishEvent(Events::HidePhotoRequest());
  trigger->ShowOnClick = false;
  Tap({Id(trigger)});
  EXPECT_FALSE(Shown());
}

TEST_F(PhotoFrameFactoryTest, TapsOnTheMaximizedPhotoReplayTheSoundAndRestartTheReturnCountdown) {
  zoom->ZoomOnTarget(cow->transform(), 3.0f, std::nullopt, 3000);
  RunMs(1100);  // the camera has arrived; the 3 s count runs
  Tap({Id(frame)});
  EXPECT_TRUE(frame->Maximized);
  EXPECT_EQ(cowSound->played, 0) << "the first tap on the small photo only enlarges it";
  // The second tap falls at about 3.1 s, shortly before the first count would run out near 4 s.
  RunMs(2000);
  Tap({Id(frame)});
  EXPECT_EQ(cowSound->played, 1);
  // Now at 5.6 s, past the end of the first count but before 3.1 + 3 = 6.1 s, so the photo is
  // still up just because the tap restarted the count.
  RunMs(2500);
  EXPECT_TRUE(Shown()) << "the tap gave the zoom its 3 s again";
  EXPECT_TRUE(frame->Maximized);

  Touch({}, {Id(frame)});  // a touch that began elsewhere makes the photo small
  EXPECT_FALSE(frame->Maximized);
  EXPECT_TRUE(Shown());
  // This passes 6.1 s. The touch that made the photo small must not have restarted the count, or
  // the photo would still be shown.
  RunMs(1000);
  EXPECT_FALSE(Shown()) << "the camera went back";
}

TEST_F(PhotoFrameFactoryTest, AZoomedObjectDestroyedBeforeTheTapPlaysNothing) {
  Focus(cow);
  frame->Maximize();
  // The factory met the cow through the focus event and must notice that it is gone. The fixture's
  // own pointer keeps the counter readable after the destroy.
  engine::Destroy(cow);
  RunFrames(1);
  Tap({Id(frame)});
  EXPECT_EQ(cowSound->played, 0);
}

}  // namespace

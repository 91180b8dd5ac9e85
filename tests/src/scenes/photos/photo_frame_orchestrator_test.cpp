/*
 * Runs a photo album with a frame, two page buttons, sparks, a talk bubble and animals that peek
 * in from a corner. SetUp wires these parts into the orchestrator before the first frame, because
 * the album opens on its first photo as it starts. From then on two things run side by side: the
 * pages turned by the buttons, and the timed cycle in which the animal appears, hides and waits.
 * They meet when a page turns, since the animal may be swapped only once it is hidden. The tests
 * move time on with RunMs and count the recorded animation triggers and sounds.
 */
#include "src/scenes/photos/photo_frame_orchestrator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "src/core/entities/entity_base_p5.hpp"
#include "src/core/entities/talk_bubble_controller.hpp"
#include "src/scenes/photos/photo_frame_controller.hpp"
#include "support/tap_fixture.hpp"

namespace {

using engine::GameObject;

class AlbumTest : public testing_support::TapTest {
 protected:
  void SetUp() override {
    TapTest::SetUp();
    auto cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->SetPixelRect({0, 0, 1280, 720});

    auto frameObject = GameObject::Create("PhotoFrame");
    frameObject->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::Create(
        std::make_shared<const engine::Image>(engine::Image::Filled(40, 30, engine::Color::White())), {0, 0, 40, 30}));
    GameObject::Create("photo", frameObject->transform())->AddComponent<engine::SpriteRenderer>();
    frame = frameObject->AddComponent<PhotoFrameController>();
    for (const char* p : {"sprites/photos/cow", "sprites/photos/pig", "sprites/photos/horse"})
      frame->Photos.push_back(engine::Sprite::LoadAsset(p));

    // The corner is a separate parent so that the album can turn and place it while the animator
    // moves the container inside it.
    auto corner = GameObject::Create("Corner");
    container = GameObject::Create("BottomLeftContainer", corner->transform());
    container->AddComponent<engine::Animator>()->SetController(
        engine::AnimatorController::LoadAsset("anim/album_peek"));
    // "horse" has no child: its page keeps the pig.
    for (const char* name : {"Cow", "pig", "piglet"}) {
      auto animal = GameObject::Create(name, container->transform());
      // The animals start inactive, so an active one was chosen by the album.
      animal->SetActive(false);
      auto character = animal->AddComponent<EntityBaseP5>();
      // The file name is the animal's own name in lower case, which lets a test read from the
      // bubble whose talk it was given.
      character->Talks.AudioFileName = Lower(name);
      // The name is compared as a std::string because two char pointers would compare addresses.
      // The piglet shares the pig's sound.
      character->MainSound =
          engine::AudioClip::LoadAsset("audio/" + std::string(name == std::string("Cow") ? "cow" : "pig"));
    }

    auto bubble = GameObject::Create("talkBubble");
    bubble->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::LoadAsset("anim/talk_bubble"));
    talk = bubble->AddComponent<TalkBubbleController>();
    left = GameObject::Create("ButtonLeft");
    right = GameObject::Create("ButtonRight");
    auto sparks = GameObject::Create("Sparks");
    particle = sparks->AddComponent<engine::ParticleSystem>();

    album = GameObject::Create("Album")->AddComponent<PhotoFrameOrchestrator>();
    album->PhotoFrame = frame;
    album->ButtonLeft = left;
    album->ButtonRight = right;
    album->Particle = particle;
    album->BottomLeftContainer = container;
    album->TalkBubble = talk;
    // With a single clip the photo sound is known in advance and can be counted by name.
    album->Sounds = {engine::AudioClip::LoadAsset("audio/photo")};
    RunFrames(1);
    // Stopped after the first frame, so that sparks seen playing later were started by a tap.
    particle->Stop();
  }

  static std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for a negative char other than EOF.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }
  // The name must match exactly, including case, and inactive children are found too. The tests
  // use the result without a null check, so they ask for names made in SetUp.
  std::shared_ptr<GameObject> Animal(const std::string& name) const {
    for (const auto& child : container->transform()->Children())
      if (child->Name() == name) return child;
    return nullptr;
  }
  // The 1.2 s covers the hide of about one second and the swap after it, so the new animal is in
  // place on return.
  void Turn(const std::shared_ptr<GameObject>& button) {
    Tap({Id(button)});
    RunMs(1200);
  }
  // A tap on the photo that began at a screen point.
  void TapPhotoAt(engine::Vector3 screen) {
    // The touch is sent straight to the listeners because the sparks depend on where it began.
    // Both id lists hold the frame, which makes it a tap on the photo.
    TouchInfo info(0);
    info.Phase = engine::TouchPhase::Ended;
    info.StartPosition = screen;
    info.StartInstancesIds = info.EndInstancesIds = {Id(frame)};
    TouchInspector::OnTouch.Invoke(info);
  }

  std::shared_ptr<PhotoFrameController> frame;
  std::shared_ptr<GameObject> container;
  std::shared_ptr<TalkBubbleController> talk;
  std::shared_ptr<GameObject> left;
  std::shared_ptr<GameObject> right;
  std::shared_ptr<engine::ParticleSystem> particle;
  std::shared_ptr<PhotoFrameOrchestrator> album;
};

TEST_F(AlbumTest, TheAlbumOpensOnItsFirstPhotoWhoseAnimalPeeksInAndOutAgain) {
  EXPECT_TRUE(frame->Maximized);
  EXPECT_EQ(frame->SpriteName(), "cow");
  EXPECT_TRUE(Animal("Cow")->ActiveSelf()) << "matched ignoring case";
  EXPECT_FALSE(Animal("pig")->ActiveSelf());
  EXPECT_TRUE(talk->gameObject()->ActiveSelf());
  EXPECT_EQ(talk->Talks.AudioFileName, "cow");

  // The checks close in on each moment from both sides: nothing at 2.9 s and one appearance by 3.1
  // s puts it at about 3 s.
  RunMs(2900);
  EXPECT_EQ(Count("Corner/BottomLeftContainer:Appear"), 0);
  RunMs(200);
  EXPECT_EQ(Count("Corner/BottomLeftContainer:Appear"), 1);
  EXPECT_TRUE(container->GetComponent<engine::Animator>()->ApplyRootMotion());
  // This reaches 12.8 s and the next wait 13.3 s, on either side of 3 + 10 = 13 s.
  RunMs(9700);
  EXPECT_EQ(Count("Corner/BottomLeftContainer:Hide"), 0);
  RunMs(500);
  EXPECT_EQ(Count("Corner/BottomLeftContainer:Hide"), 1) << "10 s after it appeared";
  RunMs(1100);
  const auto angles = container->transform()->Parent()->LocalEulerAngles();
  EXPECT_TRUE(angles.y < 1 || std::abs(angles.y - 180) < 1) << "the next peek is from the left or mirrored right";
  // Now at 17.5 s: hidden from 13 s, gone at about 14 s, and back 3 s later.
  RunMs(3100);
  EXPECT_EQ(Count("Corner/BottomLeftContainer:Appear"), 2) << "3 s after it went";
}

TEST_F(AlbumTest, PagingWrapsAroundAndSwapsTheAnimalOnceItHasHidden) {
  Turn(left);
  EXPECT_EQ(frame->SpriteName(), "horse") << "left of the first is the last";
  EXPECT_TRUE(Animal("Cow")->ActiveSelf()) << "a photo without its animal keeps the previous one";
  EXPECT_EQ(talk->Talks.AudioFileName, "cow");
  // Two turns are needed: from the horse, the last page, to the cow, and then to the pig.
  Turn(right);
  Turn(right);
  EXPECT_EQ(frame->SpriteName(), "pig");
  EXPECT_TRUE(Animal("pig")->ActiveSelf());
  EXPECT_FALSE(Animal("piglet")->ActiveSelf()) << "a name with an extra letter is another animal";
  EXPECT_FALSE(Animal("Cow")->ActiveSelf());
  EXPECT_EQ(talk->Talks.AudioFileName, "pig");
}

TEST_F(AlbumTest, APageTurnWhileTheAnimalIsOutWaitsForItsHideBeforeTheSwap) {
  // The animal appeared at 3 s and hides at 13 s, so at 4.2 s it is well in view.
  RunMs(4200);  // out
  // Turn would wait until the swap is over, so the button is tapped alone and time is moved on in
  // two parts.
  Tap({Id(right)});
  RunMs(300);
  EXPECT_EQ(Count("Corner/BottomLeftContainer:Hide"), 1);
  EXPECT_TRUE(Animal("Cow")->ActiveSelf()) << "still hiding";
  EXPECT_FALSE(Animal("pig")->ActiveSelf());
  // 1.1 s after the tap the hide is over, and the swap has taken place.
  RunMs(800);
  EXPECT_FALSE(Animal("Cow")->ActiveSelf());
  EXPECT_TRUE(Animal("pig")->ActiveSelf());
}

TEST_F(AlbumTest, TapsOnThePhotoSoundAndSparkAtTheirOwnPoints) {
  const double clipMs = engine::AudioClip::LoadAsset("audio/photo")->Length() * 1000.0;
  const auto toWorld = [](engine::Vector3 s) { return engine::Camera::Main()->ScreenToWorldPoint(s); };
  TapPhotoAt({100, 100, 0});
  EXPECT_EQ(Count("sound:audio/photo"), 1);
  EXPECT_FALSE(particle->IsPlaying()) << "the first tap's sparks wait for its sound";
  RunFrames(2);
  // The first clip is still sounding, so this tap takes the other branch: the animal's sound, and
  // sparks at once.
  TapPhotoAt({900, 500, 0});
  EXPECT_EQ(Count("sound:audio/cow"), 1) << "a tap during the photo sound plays the animal";
  EXPECT_TRUE(particle->IsPlaying());
  EXPECT_NEAR(particle->transform()->Position().x, toWorld({900, 500, 0}).x, 1e-3f);
  // Stopped by hand so that the next sparks seen are the delayed ones of the first tap.
  particle->Stop();
  RunMs(clipMs + 100);
  EXPECT_TRUE(particle->IsPlaying());
  EXPECT_NEAR(particle->transform()->Position().x, toWorld({100, 100, 0}).x, 1e-3f)
      << "at the first tap's own point, not where the finger went later";
  TapPhotoAt({100, 100, 0});
  EXPECT_EQ(Count("sound:audio/photo"), 2) << "the playing flag was cleared";
}

TEST_F(AlbumTest, WithoutSoundsAPhotoTapSparksAtOnceAndNeverLocksUp) {
  album->Sounds.clear();
  // The second round is what finds a playing flag left set by the first: the tap would then count
  // as one during the photo sound and play the cow.
  for (int i = 0; i < 2; ++i) {
    particle->Stop();
    TapPhotoAt({640, 360, 0});
    EXPECT_TRUE(particle->IsPlaying());
  }
  EXPECT_EQ(Count("sound:audio/cow"), 0) << "no photo sound was ever playing";
}

TEST_F(AlbumTest, TheCornerTableAndIdsOutsideIt) {
  struct Case {
    int id;
    engine::Vector3 angles;
    engine::Vector3 viewport;
  };
  const Case cases[] = {{3, {0, 180, 0}, {1, 0, 0}},
                        {1, {0, 180, 180}, {0, 1, 0}},
                        {2, {0, 0, 180}, {1, 1, 0}},
                        {0, {0, 0, 0}, {0, 0, 0}}};
  const auto corner = container->transform()->Parent();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    album->RotateContainer(c.id);
    const auto want = engine::Quaternion::Euler(c.angles);
    const auto got = corner->LocalRotation();
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1. Euler angles could read differently for an equal turn.
    EXPECT_NEAR(std::abs(want.x * got.x + want.y * got.y + want.z * got.z + want.w * got.w), 1, 1e-4f);
    // Viewport points run from 0 to 1, with (1, 1) at the top right, so the corner has to sit
    // exactly on a corner of the view.
    const auto at = engine::Camera::Main()->ViewportToWorldPoint(c.viewport);
    EXPECT_NEAR(corner->Position().x, at.x, 1e-4f);
    EXPECT_NEAR(corner->Position().y, at.y, 1e-4f);
  }
  // An id outside 0 to 3 gives the bottom left, which is also where the last row put the corner.
  album->RotateContainer(7);
  EXPECT_NEAR(corner->Position().x, engine::Camera::Main()->ViewportToWorldPoint({0, 0, 0}).x, 1e-4f);
}

}  // namespace

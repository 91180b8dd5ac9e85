/*
 * Sends finger events through the engine's input to an animal in the middle of the screen and
 * checks which parts of its tap sequence run: the name, the background clip, the main sound and
 * the action. SetUp makes the camera, the touch dispatcher and the background player, and Animal
 * builds the target with a single action left. The tests then tap, swipe or call the main
 * animation directly, let several seconds pass and count the recorded entries. Which animal was
 * named last is shared by all of them, so it decides whether a name is spoken.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "characters_fixture.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "src/core/entities/audio_background_controller.hpp"
#include "src/core/entities/entity_base_p5.hpp"
#include "src/core/input/touch_inspector.hpp"

namespace {

using characters_test::CharactersTest;
using engine::InputEvent;

// Half of the 1280x720 screen. The camera stands straight in front of the origin, so an animal
// built at the origin appears here.
constexpr engine::Vector2 kCentre{640, 360};

// One animal at the middle of a 1280x720 screen, the scene's touch dispatcher and a short
// background clip that may play at every name.
class FarmAnimalTapsTest : public CharactersTest {
 protected:
  void SetUp() override {
    CharactersTest::SetUp();
    engine::Input::SetScreenSize(1280, 720);
    auto camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    // The camera covers the whole screen, so finger pixels need no shift or scaling.
    camera->AddComponent<engine::Camera>()->SetPixelRect({0, 0, 1280, 720});
    engine::GameObject::Create("Touch")->AddComponent<TouchInspector>();
    auto background = engine::GameObject::Create("AudioBackground")->AddComponent<AudioBackgroundController>();
    background->ShortClips = {engine::AudioClip::LoadAsset("audio/pop")};
    // With no minimum pause, a clip left out in one case cannot be blamed on the case before it.
    background->DoNotPlayOftenThenInSec = 0;
  }

  // The animal with only the action at `keep`, so that the main sound of the sequence cannot
  // be mistaken for a clip of the action.
  std::shared_ptr<EntityBaseP5> Animal(const std::string& type, const std::string& voice, std::size_t keep,
                                       nlohmann::json fields = nlohmann::json::object()) {
    // These three are written after the caller's fields and so win over them. The voice supplies
    // both the name clip and the main sound.
    fields["type"] = type;
    fields["Talks"] = {{"AudioFileName", voice}};
    fields["MainSound"] = "audio/" + voice;
    auto animal = Build(voice, {fields, {{"type", "BoxCollider2D"}, {"Size", {2, 2}}}})->GetComponent<EntityBaseP5>();
    // The goat keeps its second action, for example, which does not play the main sound, so an
    // "audio/goat" in the record would come from the sequence. An index out of range throws.
    animal->Actions = {animal->Actions.at(keep)};
    RunFrames(1);  // the collider enters the physics world
    seen.clear();
    return animal;
  }
  void Finger(InputEvent::Kind kind, engine::Vector2 pixels) {
    // One frame runs per event, so the dispatcher sees finger down and finger up in separate
    // frames.
    engine::Input::PushEvent({kind, 7, pixels});
    RunFrames(1);
  }
  void Tap() {
    Finger(InputEvent::Kind::FingerDown, kCentre);
    Finger(InputEvent::Kind::FingerUp, kCentre);
  }
  long Count(const std::string& what) const {
    const auto w = What();
    return std::count(w.begin(), w.end(), what);
  }
};

TEST_F(FarmAnimalTapsTest, TapAndMainAnimationRunTheClassSequence) {
  struct Case {
    std::string type, voice;
    bool byTap;  // else RunMainAnimation
    std::size_t keep;
    bool backgroundClip, mainSound;
    nlohmann::json fields = nlohmann::json::object();
  };
  const Case cases[] = {
      {.type = "GoatController", .voice = "goat", .byTap = true, .keep = 1, .backgroundClip = true, .mainSound = false},
      {.type = "GoatController",
       .voice = "goat",
       .byTap = false,
       .keep = 1,
       .backgroundClip = true,
       .mainSound = false},
      {.type = "CatController", .voice = "cat", .byTap = false, .keep = 1, .backgroundClip = true, .mainSound = false},
      {.type = "DonkeyController",
       .voice = "donkey",
       .byTap = true,
       .keep = 0,
       .backgroundClip = true,
       .mainSound = true},
      {.type = "DonkeyController",
       .voice = "donkey",
       .byTap = false,
       .keep = 0,
       .backgroundClip = true,
       .mainSound = true},
      {.type = "SheepController",
       .voice = "sheep",
       .byTap = true,
       .keep = 0,
       .backgroundClip = true,
       .mainSound = true},
      {.type = "MouseSittingController",
       .voice = "mouse",
       .byTap = true,
       .keep = 1,
       .backgroundClip = true,
       .mainSound = false},
      {.type = "MouseSittingController",
       .voice = "mouse",
       .byTap = false,
       .keep = 1,
       .backgroundClip = false,
       .mainSound = true},  // the base's reaction
      {.type = "RabbitController",
       .voice = "rabbit",
       .byTap = false,
       .keep = 1,
       .backgroundClip = false,
       .mainSound = true},
      {.type = "JustTalkingAnimalController",
       .voice = "pig",
       .byTap = true,
       .keep = 0,
       .backgroundClip = false,
       .mainSound = true,
       .fields = {{"PlayBackgroundMusic", false}, {"MainSoundLengthInMs", 500}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type + (c.byTap ? " tapped" : " main animation"));
    // An animal named last stays silent about its name. Another name is put here so that each case
    // speaks, even when the same animal comes twice in a row, as the goat does.
    ActiveGameObjectController::AnimalNameSound = "someone else";
    auto animal = Animal(c.type, c.voice, c.keep, c.fields);
    if (c.byTap) {
      Tap();
    } else {
      auto run = animal->RunMainAnimation();
      RunUntil(run);
    }
    // A tap gives the test no task to wait for, so six seconds are allowed for the whole sequence.
    RunFrames(6 * 60);
    const auto w = What();
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w[0], "Talks/" + c.voice + "_english") << "the name comes first";
    EXPECT_EQ(Count("audio/pop"), c.backgroundClip ? 1 : 0);
    if (c.backgroundClip) {
      EXPECT_EQ(w[1], "audio/pop") << "right after the name";
    }
    // The exact count fails on a doubled main sound as well as on a missing one.
    EXPECT_EQ(Count("audio/" + c.voice), c.mainSound ? 1 : 0) << testing::PrintToString(w);
    // The animal is back at rest, so the sequence really ended within the time given.
    EXPECT_EQ(w.back(), "Main");
    engine::Destroy(animal->gameObject());
    RunFrames(1);
  }
}

TEST_F(FarmAnimalTapsTest, OnlyAPlainTapRunsTheSequenceAndASecondTapKeepsTheNameSilent) {
  // One animal serves all gestures, and their order matters: the second is silent about the name
  // because the first has just spoken it.
  auto donkey = Animal("DonkeyController", "donkey", 0);
  struct Gesture {
    const char* name;
    engine::Vector2 down, up;
    int moves;  // 10 px steps to the right between down and up
    bool answers, saysName;
  };
  const Gesture gestures[] = {
      {.name = "a plain tap", .down = kCentre, .up = kCentre, .moves = 0, .answers = true, .saysName = true},
      {.name = "the same animal again", .down = kCentre, .up = kCentre, .moves = 0, .answers = true, .saysName = false},
      {.name = "a swipe that began on it",
       .down = kCentre,
       .up = {kCentre.x + 60, kCentre.y},
       .moves = 6,
       .answers = false,
       .saysName = false},
      {.name = "a touch that began elsewhere",
       .down = {100, 100},
       .up = kCentre,
       .moves = 0,
       .answers = false,
       .saysName = false},
  };
  for (const auto& g : gestures) {
    SCOPED_TRACE(g.name);
    seen.clear();
    Finger(InputEvent::Kind::FingerDown, g.down);
    EXPECT_TRUE(seen.empty()) << "the touch's begin runs nothing";
    // Six moves of 10 px take the finger from x 640 to 700, exactly where this swipe is then
    // lifted.
    for (int i = 1; i <= g.moves; ++i) Finger(InputEvent::Kind::FingerMove, {g.down.x + 10.0f * i, g.down.y});
    Finger(InputEvent::Kind::FingerUp, g.up);
    RunFrames(5 * 60);
    // The talk and the name are counted apart, because a repeated tap still gets the talk but not
    // the name.
    EXPECT_EQ(Count("Talking"), g.answers ? 1 : 0);
    EXPECT_EQ(Count("Talks/donkey_english"), g.saysName ? 1 : 0);
  }
}

TEST_F(FarmAnimalTapsTest, NoTouchReachesADisabledAnimal) {
  auto donkey = Animal("DonkeyController", "donkey", 0);
  donkey->SetEnabled(false);
  Tap();
  RunFrames(3 * 60);
  EXPECT_TRUE(seen.empty());
  // The same tap now works, which shows that the silence before came from the disabling and not
  // from a tap that missed.
  donkey->SetEnabled(true);
  Tap();
  RunFrames(3 * 60);
  EXPECT_EQ(Count("Talking"), 1);
}

}  // namespace

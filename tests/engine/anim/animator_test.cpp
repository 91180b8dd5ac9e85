#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/detail/anim_data.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;
using engine::Vector3;

// One second of x from 0 to 1 (absolute), a child toggled at half time, and a relative bob.
const char* kController = R"({
  "layers": [
    {"name": "Base", "default": "Idle", "states": {
      "Idle": {},
      "Slide": {"clip": {"tracks": [{"property": "position", "keys": [[0, [0, 0]], [1, [1, 0]]]}]}},
      "Hold": {"clip": {"tracks": [{"property": "position", "keys": [[0, [0, 0]], [1, [1, 0]]]}]}, "loop": false},
      "Fast": {"clip": {"tracks": [{"property": "position", "keys": [[0, [0, 0]], [1, [1, 0]]]}]}, "speed": 2},
      "Blink": {"clip": {"length": 1, "tracks": [{"path": "Eyes", "property": "active", "keys": [[0, true], [0.5, false]]}]}},
      "Bob": {"clip": {"tracks": [{"property": "position", "relative": true, "keys": [[0, [0, 0]], [1, [0, 2]]]},
                                  {"property": "rotation", "relative": true, "keys": [[0, 0], [1, 90]]}]}}
    }},
    {"name": "Face", "default": "Still", "states": {
      "Still": {},
      "Grow": {"clip": {"tracks": [{"property": "scale", "keys": [[0, 1], [1, 3]]}]}}
    }}
  ]
})";

class AnimatorTest : public testing_support::EngineTest {
 protected:
  AnimatorTest() : EngineTest(0.01f) {}

  void SetUp() override {
    EngineTest::SetUp();
    character = GameObject::Create("Cow");
    character->transform()->SetLocalPosition({5, 0, 0});
    eyes = GameObject::Create("Eyes", character->transform());
    animator = character->AddComponent<Animator>();
    animator->SetController(AnimatorController::FromJson(nlohmann::json::parse(kController), "test"));
  }
  Vector3 Position() const { return character->transform()->LocalPosition(); }

  std::shared_ptr<GameObject> character;
  std::shared_ptr<GameObject> eyes;
  std::shared_ptr<Animator> animator;
};

TEST_F(AnimatorTest, StartsInDefaultStatesOfEveryLayer) {
  EXPECT_EQ(animator->CurrentStateName(0), "Idle");
  EXPECT_EQ(animator->CurrentStateName(1), "Still");
  EXPECT_EQ(animator->CurrentStateName(2), "");
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndTimeFollowsTheVirtualClock) {
  trace.clear();
  animator->Play("Slide");
  EXPECT_EQ(animator->CurrentStateName(0), "Slide");
  EXPECT_FLOAT_EQ(Position().x, 0.0f);  // the first key is applied by Play itself
  RunFrames(25);
  EXPECT_NEAR(animator->NormalizedTime(0), 0.25f, 1e-4f);
  EXPECT_NEAR(Position().x, 0.25f, 1e-4f);
  RunFrames(100);
  EXPECT_NEAR(animator->NormalizedTime(0), 1.25f, 1e-4f);  // looping: the whole part counts loops
  EXPECT_NEAR(Position().x, 0.25f, 1e-4f);
  const auto states = TraceOf("anim_state");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["object"], "Cow");
  EXPECT_EQ(states[0]["layer"], "Base");
  EXPECT_EQ(states[0]["state"], "Slide");
}

TEST_F(AnimatorTest, PlayFromANormalizedTime) {
  animator->Play("Slide", 0, 0.5f);
  EXPECT_NEAR(Position().x, 0.5f, 1e-5f);
  EXPECT_NEAR(animator->NormalizedTime(0), 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, SpeedsMultiply) {
  struct Case {
    const char* state;
    float animatorSpeed;
    int frames;
    float normalized;
    float x;
  };
  const Case cases[] = {
      {"Slide", 1, 50, 0.5f, 0.5f},      {"Slide", 0, 50, 0.0f, 0.0f},  // frozen
      {"Slide", 0.5f, 50, 0.25f, 0.25f}, {"Fast", 1, 25, 0.5f, 0.5f},
      {"Hold", 1, 150, 1.5f, 1.0f},  // not looping: holds the last key
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " at speed " + std::to_string(c.animatorSpeed));
    animator->SetSpeed(c.animatorSpeed);
    animator->Play(c.state);
    RunFrames(c.frames);
    EXPECT_NEAR(animator->NormalizedTime(0), c.normalized, 1e-4f);
    EXPECT_NEAR(Position().x, c.x, 1e-4f);
  }
}

TEST_F(AnimatorTest, UnknownStateWarnsOnceAndChangesNothing) {
  animator->Play("Slide", 0, 0.5f);
  for (int i = 0; i < 3; ++i) animator->Play("Dance");
  EXPECT_EQ(animator->CurrentStateName(0), "Slide");
  EXPECT_NEAR(Position().x, 0.5f, 1e-5f);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("Dance"), std::string::npos);
  // A state of another layer asked for on the wrong layer is unknown there.
  animator->Play("Grow", 0);
  EXPECT_EQ(animator->CurrentStateName(1), "Still");
  EXPECT_EQ(logged.size(), 2u);
}

TEST_F(AnimatorTest, WithoutLayerTheFirstLayerHavingTheStatePlaysIt) {
  animator->Play("Grow");
  EXPECT_EQ(animator->CurrentStateName(0), "Idle");
  EXPECT_EQ(animator->CurrentStateName(1), "Grow");
  EXPECT_TRUE(animator->HasState("Grow"));
  EXPECT_FALSE(animator->HasState("Grow", 0));
  EXPECT_FALSE(animator->HasState("Dance"));
}

TEST_F(AnimatorTest, SwitchingPutsTheOldStatesPropertiesBack) {
  animator->Play("Slide", 0, 0.5f);
  animator->Play("Idle");
  EXPECT_EQ(Position(), (Vector3{5, 0, 0}));
}

TEST_F(AnimatorTest, RebindReturnsToDefaultStatesAndCapturedPose) {
  animator->Play("Slide", 0, 0.5f);
  animator->Play("Grow", 1, 0.5f);
  EXPECT_EQ(character->transform()->LocalScale(), (Vector3{2, 2, 2}));
  animator->Rebind();
  EXPECT_EQ(animator->CurrentStateName(0), "Idle");
  EXPECT_EQ(animator->CurrentStateName(1), "Still");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(0), 0.0f);
  EXPECT_EQ(Position(), (Vector3{5, 0, 0}));
  EXPECT_EQ(character->transform()->LocalScale(), (Vector3{1, 1, 1}));
}

TEST_F(AnimatorTest, ChildActivationSteps) {
  animator->Play("Blink");
  EXPECT_TRUE(eyes->ActiveSelf());
  RunFrames(49);
  EXPECT_TRUE(eyes->ActiveSelf());
  RunFrames(2);
  EXPECT_FALSE(eyes->ActiveSelf());
  animator->Play("Idle");
  EXPECT_TRUE(eyes->ActiveSelf());
}

TEST_F(AnimatorTest, RelativeTracksAddToWhateverElseMovesTheObject) {
  animator->Play("Bob", 0, 0.5f);
  EXPECT_NEAR(Position().y, 1.0f, 1e-5f);
  EXPECT_NEAR(character->transform()->LocalEulerAngles().z, 45.0f, 1e-3f);
  character->transform()->SetLocalPosition(Position() + Vector3{3, 0, 0});  // a script moves it meanwhile
  animator->Play("Idle");
  EXPECT_NEAR(Position().x, 8.0f, 1e-5f);
  EXPECT_NEAR(Position().y, 0.0f, 1e-5f);
  EXPECT_NEAR(character->transform()->LocalEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, DisabledOrInactiveAnimatorsDoNotAdvance) {
  animator->Play("Slide");
  animator->SetEnabled(false);
  RunFrames(20);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(0), 0.0f);
  animator->SetEnabled(true);
  character->SetActive(false);
  RunFrames(20);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(0), 0.0f);
  character->SetActive(true);
  RunFrames(20);
  EXPECT_NEAR(animator->NormalizedTime(0), 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, MissingChildPathWarnsAndTheRestStillPlays) {
  animator->SetController(AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [{"default": "A", "states": {
      "A": {"clip": {"tracks": [{"path": "Nose", "property": "position", "keys": [[0, [1, 1]]]},
                                {"property": "position", "keys": [[0, [2, 2]]]}]}}}}]})"),
                                                       "nose"));
  animator->Play("A");
  EXPECT_EQ(Position(), (Vector3{2, 2, 0}));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("Nose"), std::string::npos);
  // Unnamed layers go to the trace by index.
  trace.clear();
  animator->Play("A");
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back()["layer"], 0);
}

TEST_F(AnimatorTest, SpriteColourAndAlphaTracksDriveTheRenderer) {
  auto renderer = eyes->AddComponent<engine::SpriteRenderer>();
  const auto rest = engine::Sprite::LoadAsset("sprites/animals/cat");
  renderer->SetSprite(rest);
  renderer->SetColor({1, 1, 1, 1});
  animator->SetController(
      AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [{"default": "Still", "states": {
      "Still": {},
      "Look": {"clip": {"length": 1, "tracks": [
        {"path": "Eyes", "property": "sprite", "keys": [[0, "sprites/animals/cat"], [0.5, "sprites/animals/cat_face"]]},
        {"path": "Eyes", "property": "color", "keys": [[0, "#FFFFFF"], [1, [0, 0, 0, 1]]]}]}},
      "Fade": {"clip": {"tracks": [{"path": "Eyes", "property": "alpha", "keys": [[0, 1], [1, 0]]}]}},
      "Bare": {"clip": {"tracks": [{"property": "alpha", "keys": [[0, 1]]}]}}}}]})"),
                                   "face"));
  animator->Play("Look", 0, 0.25f);
  EXPECT_EQ(renderer->GetSprite(), rest);
  EXPECT_NEAR(renderer->GetColor().r, 0.75f, 1e-5f);
  animator->Play("Look", 0, 0.75f);
  EXPECT_EQ(renderer->GetSprite(), engine::Sprite::LoadAsset("sprites/animals/cat_face"));
  animator->Play("Fade", 0, 0.5f);
  EXPECT_EQ(renderer->GetSprite(), rest);  // the old state's sprite and colour are put back
  EXPECT_EQ(renderer->GetColor(), (engine::Color{1, 1, 1, 0.5f}));
  // The animator's own object has no renderer: one warning when the controller is bound.
  animator->Play("Bare");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("SpriteRenderer"), std::string::npos);
}

// The shipped controller files, read by an engine of their own.
using AnimatorAssets = testing_support::EngineTest;

TEST_F(AnimatorAssets, SharedCharacterControllerHasEveryStateWithItsClip) {
  auto controller = AnimatorController::LoadAsset("anim/character");
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(logged.empty()) << logged.front();
  const auto& layer = controller->Layers().at(0);
  for (const char* name :
       {"Main", "Empty", "Talking", "Eating", "Walking", "Jumping", "Bell", "Seat", "Smile", "Smelling"}) {
    const int index = layer.FindState(name);
    ASSERT_GE(index, 0) << name;
    EXPECT_EQ(layer.states[index].clip == nullptr, std::string(name) == "Empty") << name;
  }
}

// A reaction on a phone screen must be seen at a glance (a clear hop, squash and stretch, a
// tilt or a turn), and a character must end it where it began, whatever moved it meanwhile.
TEST_F(AnimatorAssets, EveryCharacterReactionIsBigEnoughToSeeAndReturnsToItsPlace) {
  const auto controller = AnimatorController::LoadAsset("anim/character");
  ASSERT_NE(controller, nullptr);
  for (const auto& state : controller->Layers().at(0).states) {
    if (!state.clip || state.name == "Main") continue;
    float lift = 0, turn = 0, stretch = 0;
    for (const auto& track : state.clip->Tracks()) {
      ASSERT_TRUE(track.relative) << state.name << ": a character is placed anywhere";
      const auto rest =
          track.property == engine::ClipProperty::Scale ? engine::ClipValue{1, 1, 1, 0} : engine::ClipValue{};
      EXPECT_EQ(track.keys.front().value, rest) << state.name << " starts from the rest pose";
      if (state.loop) {
        EXPECT_EQ(track.keys.back().value, rest) << state.name << " loops back to its place";
      }
      for (const auto& key : track.keys) {
        const auto& v = key.value;
        if (track.property == engine::ClipProperty::Position) lift = std::max(lift, std::hypot(v[0], v[1]));
        if (track.property == engine::ClipProperty::RotationZ) turn = std::max(turn, std::fabs(v[0]));
        if (track.property == engine::ClipProperty::Scale)
          stretch = std::max({stretch, std::fabs(v[0] - 1), std::fabs(v[1] - 1)});
      }
    }
    EXPECT_TRUE(lift >= 0.25f || turn >= 10 || stretch >= 0.15f)
        << state.name << ": lift " << lift << ", turn " << turn << ", stretch " << stretch;
  }
}

TEST(AnimatorData, MalformedFilesNameThePlace) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  const Case cases[] = {
      {R"({"layers": []})", "layers"},
      {R"({"layers": [{"states": {"A": {}}}]})", "default"},
      {R"({"layers": [{"default": "B", "states": {"A": {}}}]})", "'B'"},
      {R"({"layers": [{"default": "A", "states": {"A": {"sped": 1}}}]})", "sped"},
      {R"({"layers": [{"default": "A", "states": {"A": {"clip": {"tracks": [{"property": "wiggle", "keys": [[0, 1]]}]}}}}]})",
       "wiggle"},
      {R"({"layers": [{"default": "A", "states": {"A": {"clip": {"tracks": [{"property": "position", "keys": []}]}}}}]})",
       "keys"},
      {R"({"layers": [{"default": "A", "states": {"A": {"clip": {"tracks": [{"property": "position", "keys": [[1, [0, 0]], [0, [0, 0]]]}]}}}}]})",
       "time order"},
      {R"({"layers": [{"default": "A", "states": {"A": {"clip": {"tracks": [{"property": "active", "relative": true, "keys": [[0, true]]}]}}}}]})",
       "relative"},
      {R"({"layers": [{"default": "A", "states": {"A": {"clip": {"tracks": [{"property": "rotation", "keys": [[0, "x"]]}]}}}}]})",
       "keys[0]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      AnimatorController::FromJson(nlohmann::json::parse(c.json), "bad.json");
      ADD_FAILURE() << "accepted";
    } catch (const engine::AnimationDataError& e) {
      EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

TEST_F(AnimatorAssets, AMissingFileIsLoggedOnceAndNull) {
  EXPECT_EQ(AnimatorController::LoadAsset("anim/no_such_controller"), nullptr);
  EXPECT_EQ(AnimatorController::LoadAsset("anim/no_such_controller"), nullptr);
  EXPECT_EQ(logged.size(), 1u);
}

}  // namespace

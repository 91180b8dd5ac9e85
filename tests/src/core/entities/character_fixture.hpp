/*
 * Builds tappable characters for tests and opens up the parts of EntityBase they need to check.
 * The fixture turns voice-over on and clears the shared active bubble around each test, and its
 * builder assembles the object, its animator, an optional bubble child and finally the character.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/entities/entity_base.hpp"
#include "src/core/entities/talk_bubble_controller.hpp"
#include "src/core/settings/global_settings.hpp"
#include "support/tap_fixture.hpp"

namespace character_fixture {

// EntityBase with its running flag in view.
class TestCharacter : public EntityBase {
 public:
  bool Running() const { return IsRunning; }
  // Lifts the base class's one-at-a-time rule for this character only, for tests that want
  // overlapping runs.
  void AllowOverlap() { OnlyOneOnimationAtOnce = false; }
};

// Characters with and without speech bubbles, voice-over on.
class CharacterTest : public testing_support::TapTest {
 protected:
  void SetUp() override {
    TapTest::SetUp();
    // This static outlives a single test, so it is cleared both here and in TearDown.
    TalkBubbleController::ActiveInstance = nullptr;
    GlobalSettings::VoiceoverOn = true;
  }
  void TearDown() override {
    GlobalSettings::ResetToDefaults();
    TalkBubbleController::ActiveInstance = nullptr;
    TapTest::TearDown();
  }

  // A character with the tap sound "audio/boing"; with a bubble, the child "talkBubble" says
  // "hello" when tapped.
  std::shared_ptr<TestCharacter> Character(const std::string& name, bool withBubble = true,
                                           const std::string& tag = "") {
    auto o = engine::GameObject::Create(name);
    if (!tag.empty()) Tag(o, tag);
    o->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::LoadAsset("anim/character"));
    if (withBubble) {
      auto bubble = engine::GameObject::Create("talkBubble", o->transform());
      Tag(bubble, "talkBubble");
      bubble->AddComponent<engine::SpriteRenderer>();
      bubble->AddComponent<engine::Animator>()->SetController(
          engine::AnimatorController::LoadAsset("anim/talk_bubble"));
      bubble->AddComponent<TalkBubbleController>()->Talks.AudioFileName = "hello";
    }
    // Added after the bubble, so the child is already in place when the character is created.
    auto character = o->AddComponent<TestCharacter>();
    character->OnClickSound = engine::AudioClip::LoadAsset("audio/boing");
    return character;
  }
  // Works only for a character built with a bubble, and relies on the bubble being its first
  // child.
  static std::shared_ptr<TalkBubbleController> BubbleOf(const std::shared_ptr<TestCharacter>& c) {
    return c->transform()->GetChild(0)->gameObject()->GetComponent<TalkBubbleController>();
  }
};

}  // namespace character_fixture

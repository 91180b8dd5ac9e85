/*
 * Builds worms and snails in code for the crawler tests, with the parts they need to move, animate
 * and sound. Make adds the parts and sounds before running a frame, so the critter's start already
 * finds them; MakeSnail builds on it.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "src/core/spawners/destroyable.hpp"
#include "src/scenes/crawlers/snail_controller.hpp"
#include "src/scenes/crawlers/worm_controller.hpp"
#include "support/tap_fixture.hpp"

namespace crawlers_fixture {

// Worms and snails as their templates have them: a kinematic body, the crawler's animator,
// the worm with a Destroyable; touches made up for them.
class CrawlersTest : public testing_support::TapTest {
 protected:
  template <class Critter>
  std::shared_ptr<Critter> Make(const std::string& name, bool withDestroyable = true) {
    auto o = engine::GameObject::Create(name);
    o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    o->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::LoadAsset("anim/crawler"));
    if (withDestroyable) o->AddComponent<Destroyable>();
    auto critter = o->template AddComponent<Critter>();
    critter->PopSound = engine::AudioClip::LoadAsset("audio/pop");
    critter->OnClickSound = engine::AudioClip::LoadAsset("audio/slide");
    RunFrames(1);
    return critter;
  }
  // Made without a Destroyable, so nothing but the snail's own leaving or a direct destroy removes
  // it. The hidden sound is set after the first frame, which is early enough because it plays on a
  // later touch.
  std::shared_ptr<SnailController> MakeSnail(const std::string& name = "Snail") {
    auto snail = Make<SnailController>(name, false);
    snail->WhenHiddenSound = engine::AudioClip::LoadAsset("audio/click");
    return snail;
  }
  // Snails fit here too, since their controller converts to a WormController.
  static engine::Vector2 Velocity(const std::shared_ptr<WormController>& c) {
    return c->GetComponent<engine::Rigidbody2D>()->Velocity();
  }
  static void TouchDown(const std::shared_ptr<engine::Component>& c) {
    Touch({Id(c)}, {Id(c)}, engine::TouchPhase::Began);
  }
};

}  // namespace crawlers_fixture

/*
 * Builds balloons for the toy tests and records what they play. SetUp installs a trace sink that
 * keeps each line whole and also turns each played sound into a timed entry. Tests count sounds
 * from those entries, while VolumeOf goes back to the whole lines, since the entries hold no
 * volume.
 */
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/scenes/toys/baloon_controller.hpp"
#include "support/tap_fixture.hpp"

namespace toys_fixture {

// Toys built from their parts as the templates carry them; the clips kept as timed
// "sound:clip" lines, and every trace line for their volumes.
class ToysTest : public testing_support::TapTest {
 protected:
  void SetUp() override {
    TapTest::SetUp();
    engine::Trace::SetSink([this](const nlohmann::json& line) {
      trace.push_back(line);
      // A played audio/pop becomes the entry "sound:audio/pop" stamped with the current time, the
      // form in which tests ask Count for it.
      if (line["kind"] == "sound_played") lines.push_back({"sound:" + line["clip"].get<std::string>(), NowMs()});
    });
  }

  // A weightless body, a box, an animator and, unless left out, the confetti child.
  static std::shared_ptr<engine::GameObject> BalloonBody(const std::string& name, bool withConfetti = true) {
    auto o = engine::GameObject::Create(name);
    o->AddComponent<engine::SpriteRenderer>();
    o->AddComponent<engine::Animator>();
    // Without gravity a velocity seen in a test comes from the controller and not from falling.
    o->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    o->AddComponent<engine::BoxCollider2D>();
    if (withConfetti) {
      auto fx = engine::GameObject::Create("FX_ConfettiParticle", o->transform());
      engine::GameObject::Create("Confetti", fx->transform())->AddComponent<engine::ParticleSystem>();
    }
    return o;
  }
  // Needs a body built with confetti, because the result of Find is dereferenced at once.
  static std::shared_ptr<engine::ParticleSystem> ConfettiOf(const std::shared_ptr<engine::GameObject>& balloon) {
    return balloon->transform()
        ->Find("FX_ConfettiParticle/Confetti")
        ->gameObject()
        ->GetComponent<engine::ParticleSystem>();
  }

  std::shared_ptr<BaloonController> MakeFloatingBalloon(int colorIndex = 0, bool randomColor = false) {
    auto balloon = BalloonBody("Balloon")->AddComponent<BaloonController>();
    balloon->PopSound = engine::AudioClip::LoadAsset("audio/pop");
    balloon->OnShowSound = engine::AudioClip::LoadAsset("audio/appear");
    balloon->ColorIndex = colorIndex;
    balloon->RandomColor = randomColor;
    // The start happens in this frame, so the clips and colour settings have to be in place before
    // it.
    RunFrames(1);
    return balloon;
  }

  // Gives the volume of the clip's first playing, or -1 if it has not been played.
  double VolumeOf(const std::string& clip) const {
    for (const auto& line : trace)
      if (line["kind"] == "sound_played" && line["clip"] == clip) return line["volume"].get<double>();
    return -1;
  }
};

}  // namespace toys_fixture

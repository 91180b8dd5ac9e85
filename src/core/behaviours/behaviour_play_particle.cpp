/*
 * Runs the particle action and the click sound side by side and ends when both are over. Each
 * branch has its own delay, so the sound may come before, during or after the particles.
 */
#include "src/core/behaviours/behaviour_play_particle.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/async/when_all.hpp"
#include "src/core/util/scene_data.hpp"

engine::Task<> BehaviourPlayParticle::Perform(engine::CancellationToken destroyed) {
  auto action = PlayParticles(destroyed);
  auto sound = PlayClickSoundAfter(_soundManager, SoundDelayInMsec, OnClickSound, OnClickSoundVolume, destroyed);
  // The run lasts as long as its longer branch. With ActionDelayInMs 200, ActionLengthInMs 1000
  // and a sound that is over after 500 ms, it ends at about 1200 ms.
  auto both = engine::WhenAll(std::move(action), std::move(sound));
  co_await both;
}

engine::Task<> BehaviourPlayParticle::PlayParticles(engine::CancellationToken destroyed) {
  auto actionDelay = engine::DelayTimer(ActionDelayInMs);
  co_await actionDelay;
  if (destroyed.IsCancellationRequested()) co_return;
  SceneData::Require(ParticleSystem, *this, "ParticleSystem")->Play();
  TraceStep("particles_play");
  // A length of zero or less ends this branch here, so no stop is ever made or traced for it.
  if (ActionLengthInMs <= 0) co_return;
  auto length = engine::DelayTimer(ActionLengthInMs);
  co_await length;
  // Asked again because the object can also be destroyed during this second wait.
  if (destroyed.IsCancellationRequested()) co_return;
  // A particle system of another object may have gone meanwhile: that ends the run with a
  // clear failure.
  ParticleSystem->Stop();
  TraceStep("particles_stop");
}

namespace {
using B = BehaviourPlayParticle;
const engine::ComponentRegistration<B, BehaviourBase> registration(
    "BehaviourPlayParticle", {
                                 engine::Field("ParticleSystem", &B::ParticleSystem),
                                 engine::Field("ActionDelayInMs", &B::ActionDelayInMs),
                                 engine::Field("ActionLengthInMs", &B::ActionLengthInMs),
                                 engine::Field("SoundDelayInMsec", &B::SoundDelayInMsec),
                                 engine::Field("OnClickSoundVolume", &B::OnClickSoundVolume),
                                 engine::Field("OnClickSound", &B::OnClickSound),
                             });
}  // namespace

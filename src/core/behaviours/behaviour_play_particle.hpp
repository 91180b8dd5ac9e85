#pragma once
#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/particles/particle_system.hpp"
#include "src/core/audio/sound_manager.hpp"
#include "src/core/behaviours/behaviour_base.hpp"

// Plays a particle system for a while (or leaves it playing when no length is given), with a
// click sound beside.
class BehaviourPlayParticle : public BehaviourBase {
 public:
  engine::Ref<engine::ParticleSystem> ParticleSystem;
  int ActionDelayInMs = 0;
  int ActionLengthInMs = 0;
  int SoundDelayInMsec = 0;
  float OnClickSoundVolume = 1;
  std::shared_ptr<engine::AudioClip> OnClickSound;

 protected:
  engine::Task<> Perform(engine::CancellationToken destroyed) override;

 private:
  engine::Task<> PlayParticles(engine::CancellationToken destroyed);

  SoundManager _soundManager{*this};
};

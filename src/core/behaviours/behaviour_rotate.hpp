#pragma once
#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "src/core/audio/sound_manager.hpp"
#include "src/core/behaviours/behaviour_base.hpp"

// Spins its own object clockwise about z, `Count` full turns in `Duration` seconds, with a
// click sound beside.
class BehaviourRotate : public BehaviourBase {
 public:
  int DelayRotateInMs = 0;
  float Duration = 3;  // seconds
  int Count = 1;
  int SoundDelayInMsec = 0;
  float OnClickSoundVolume = 1;
  std::shared_ptr<engine::AudioClip> OnClickSound;

 protected:
  engine::Task<> Perform(engine::CancellationToken destroyed) override;

 private:
  engine::Task<> Spin(engine::CancellationToken destroyed);

  SoundManager _soundManager{*this};
};

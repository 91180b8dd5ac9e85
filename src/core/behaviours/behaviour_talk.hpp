#pragma once
#include "src/core/audio/localized_sounds.hpp"
#include "src/core/audio/sound_manager.hpp"
#include "src/core/behaviours/behaviour_base.hpp"

// Says a word in the current language, when voice-over is on.
class BehaviourTalk : public BehaviourBase {
 public:
  LocalizedSounds Talks;
  float MinimumTimeDurationToReplayInMsec = 0;
  int SoundDelayInMsec = 0;
  float OnClickSoundVolume = 1;

  void Awake() override;

 protected:
  engine::Task<> Perform(engine::CancellationToken destroyed) override;

 private:
  SoundManager _soundManager{*this};
};

#pragma once
#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "src/core/audio/sound_manager.hpp"
#include "src/core/behaviours/behaviour_base.hpp"

// Plays an animator state for a fixed time with a click sound, then the return state. The run
// lasts the longer of the animation time and the sound's delay plus its clip (without the clip
// when its length is discarded).
class BehaviourAnimAndSound : public BehaviourBase {
 public:
  std::shared_ptr<engine::AudioClip> OnClickSound;
  float MinimumTimeDurationToReplayInMsec = 0;
  int SoundDelayInMsec = 0;
  float OnClickSoundVolume = 1;
  int AnimationLengthInMsec = 0;
  std::string AnimationName = "Main";
  std::string ReturnAnimationName = "Empty";
  bool SoundLengtDiscard = false;

  void Awake() override;

 protected:
  engine::Task<> Perform(engine::CancellationToken destroyed) override;

 private:
  SoundManager _soundManager{*this};
  engine::Ref<engine::Animator> _animator;
};

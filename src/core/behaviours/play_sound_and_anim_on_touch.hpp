#pragma once
#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "src/core/audio/sound_manager.hpp"

class TouchInfo;

// On every tap of its object: an animator state for as long as a clip sounds, then the
// neutral state. Taps during the clip start it again.
class PlaySoundAndAnimOnTouch : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> Sound;
  std::string AnimationName = "Main";
  std::string NonAnimationName = "Empty";

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

 private:
  engine::Task<> PlaySoundAndAnim();

  SoundManager _soundManager{*this};
  engine::Ref<engine::Animator> _animator;
  engine::Subscription _onTouch;
};

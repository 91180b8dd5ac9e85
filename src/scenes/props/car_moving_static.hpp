#pragma once
#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "src/core/audio/sound_manager.hpp"

class TouchInfo;

// A parked car that jumps and sounds its horn when tapped; every tap starts its own jump.
class CarMovingStatic : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> OnClickSound;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

 private:
  engine::Task<> JumpAndSound();

  engine::Ref<engine::Animator> _animator;
  SoundManager _soundManager{*this};
  engine::Subscription _onTouch;
};

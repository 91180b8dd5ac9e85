#pragma once
#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "src/core/audio/sound_manager.hpp"

class TouchInfo;

// A small animal that pops in, walks across, turns back when touched and leaves once the
// camera no longer sees it.
class SmallAnimalController : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> PopSound;
  std::shared_ptr<engine::AudioClip> OnClickSound;
  float VelocityLeft = 0.5f;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnBecameInvisible() override;

  void Move();
  void ChangeDirection();
  void TouchInspector_OnTouch(TouchInfo& touchInfo);

 private:
  engine::Ref<engine::Rigidbody2D> _rigidBody;
  engine::Ref<engine::Animator> _animator;
  SoundManager _soundManager{*this};
  engine::Subscription _onTouch;
};

#pragma once
#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "src/core/audio/sound_manager.hpp"

class TouchInfo;

// A worm that pops up crawling left, turns back with a sound as soon as a finger lands on it,
// and leaves through its Destroyable once the camera no longer sees it.
class WormController : public engine::Component {
 public:
  float VelocityLeft = 0.5f;  // world units per second
  std::shared_ptr<engine::AudioClip> PopSound;
  std::shared_ptr<engine::AudioClip> OnClickSound;

  // A coroutine for the snail; the worm's reaction is over at once.
  virtual engine::Task<> OnClick();
  void Move();
  void Stop();
  void ChangeDirection();

  void Start() override;
  void OnBecameInvisible() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  std::shared_ptr<engine::Rigidbody2D> Body() const;
  std::shared_ptr<engine::Animator> Animator() const;

  SoundManager _soundManager{*this};

 private:
  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  engine::Ref<engine::Rigidbody2D> _rigidBody;
  engine::Ref<engine::Animator> _animator;
  engine::Subscription _onTouch;
};

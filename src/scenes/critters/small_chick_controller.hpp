#pragma once
#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "src/core/audio/sound_manager.hpp"

class TouchInfo;

// A chick that walks along, now and then eats, jumps, blinks or turns, and hops when touched.
class SmallChickController : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> MainSound;
  float VelocityLeft = 0.5f;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  void Move();
  engine::Task<> ChangeDirection();
  engine::Task<> Jump();
  engine::Task<> Eat();
  engine::Task<> Blink();
  // Starts an idle action unless one or the touch hop runs; not awaited by its caller.
  engine::Task<> RunAnimation();
  void TouchInspector_OnTouch(TouchInfo& touchInfo);

 private:
  engine::Task<> TouchReaction();
  // Stands still (or slower) in `state` for the pause, then walks on at the speed it had.
  engine::Task<> PauseWalking(float speedFactor, const char* state, int ms);
  void Play(const char* state);
  static float NextActionDelay();

  engine::Ref<engine::Rigidbody2D> _rigidBody;
  engine::Ref<engine::Animator> _animator;
  SoundManager _soundManager{*this};
  float _timerToDoActionInSec = 0;
  bool _isRunning = false;
  bool _isOnClickRunning = false;
  engine::Subscription _onTouch;
};

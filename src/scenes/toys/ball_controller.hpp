#pragma once
#include <memory>

#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "src/core/audio/sound_manager.hpp"

class TouchInfo;

// A ball that jumps up and spins when tapped, always pushed back towards the middle (x = 0).
class BallController : public engine::Component {
 public:
  float Force = 10;
  float Torque = 10;
  std::shared_ptr<engine::AudioClip> MainSound;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task<> Kick();

  engine::Ref<engine::Rigidbody2D> _rigidBody2d;
  SoundManager _soundManager{*this};
  engine::Subscription _onTouch;
};

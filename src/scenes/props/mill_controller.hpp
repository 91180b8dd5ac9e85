#pragma once
#include <memory>

#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "src/core/audio/sound_manager.hpp"

class TouchInfo;

// The sails of a windmill, on a child of the tappable mill: a tap pushes them round, and while
// they turn a click sounds each time the spin has slowed by another step.
class MillController : public engine::Component {
 public:
  int Torque = 1500;
  std::shared_ptr<engine::AudioClip> MillSound;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);
  void Rotate();
  engine::Task<> PlayMillSound();

  bool SpinIsOn() const { return _spinIsOn; }
  // How much slower than at the last click the sails must turn before they click again.
  static float ClickStep(float angularVelocity);

 private:
  engine::Ref<engine::Rigidbody2D> _rigidBody;
  SoundManager _soundManager{*this};
  bool _spinIsOn = false;
  engine::Subscription _onTouch;
};

#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/physics/joint_2d.hpp"
#include "src/core/audio/sound_manager.hpp"

class TouchInfo;

// A car on motorised wheels: it drives at Speed, and a tap makes it honk and wait 10 s before
// its engine starts again. The balloon game drives it too, through SetSpeed and PlayBeepSound.
class VehicleController : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> BeepSound;
  std::shared_ptr<engine::AudioClip> StartEngineSound;
  float Speed = 0;
  std::vector<engine::Ref<engine::WheelJoint2D>> Tires;
  bool PlaySoundOnEnter = false;
  bool DoNotStopOnClick = false;

  // Takes effect at once on every tyre.
  void SetSpeed(float speed);
  float CurrentSpeed() const { return _currentSpeed; }
  engine::Task<> PlayBeepSound();
  void StopEngineAndBeep();
  engine::Task<> StartEngine();
  bool IsStopped() const { return _stopTimerInSec.has_value(); }

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnBecameVisible() override;

 private:
  SoundManager _soundManager{*this};
  std::optional<float> _stopTimerInSec;
  float _currentSpeed = 0;
  // Counts the stops, so that an engine start knows whether a tap came during its 500 ms.
  int _stops = 0;
  engine::Subscription _onTouch;
};

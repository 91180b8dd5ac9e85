#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/physics/joint_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "src/core/audio/sound_manager.hpp"
#include "src/core/input/touch_info.hpp"

class TalkBubbleController;
namespace Events {
class EventAggregator;
}

// A big vehicle with a speech bubble: a tap on its body plays its sound, a short tap on a tyre
// makes it hop, a long sideways swipe over it asks the scene for a change. The scene drives it
// in and out through the drive operations.
class VehicleBigController : public engine::Component {
 public:
  bool IsMoving = false;
  float Speed = 1;
  float JumpForceY = 1;
  bool ShowTalkBubble = true;
  std::vector<engine::Ref<engine::WheelJoint2D>> Tires;
  bool IsRunning = false;
  std::shared_ptr<engine::AudioClip> OnClickSound;
  float OnClickSoundVolume = 1;
  std::shared_ptr<engine::AudioClip> JumpSound;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Takes the gesture by value: the finger's record changes while the sound plays.
  virtual engine::Task<> TouchInspector_OnTouchAsync(TouchInfo touchInfo);
  virtual engine::Task<> MakeSound();

  void SetSpeed(float speed);
  void StartMove(bool left, float destinationX, float speed);
  void StartMoveInFromLeft();
  void StartMoveInFromRight();
  void StartMoveOutLeft(bool destroyAfter);
  void StartMoveOutRight(bool destroyAfter);
  void StopMove(bool hardStop);
  void Turn(bool left);
  bool IsLookingLeft() const { return _isLookingLeft; }

 private:
  void TouchInspector_OnTouch(TouchInfo& touchInfo);
  std::vector<std::int32_t> TaggedIds() const;
  std::vector<std::int32_t> TireIds() const;
  void Jump(bool onlyIfStopped);
  engine::Task<> DisplayTalkBubble();
  engine::Task<> HideTalkBubble();

  SoundManager _soundManager{*this};
  std::optional<float> _destinationX;
  engine::Ref<TalkBubbleController> _talkBubbleCtrl;
  bool _isLookingLeft = false;
  Events::EventAggregator* _eventAggregator = nullptr;
  engine::Ref<engine::Rigidbody2D> _rigidBody;
  engine::Ref<engine::Transform> _parent;
  bool _toDestroy = false;
  engine::Subscription _onTouch;
};

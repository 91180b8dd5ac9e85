#pragma once
#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/math.hpp"
#include "src/core/audio/sound_manager.hpp"
#include "src/core/entities/talk_bubble_controller.hpp"

class TouchInfo;

// The lighter base of tappable characters (the sun and the moon, some jungle animals): it
// listens to touches itself, takes a tap only when no bubble or high-priority object under the
// finger claims it first, opens the character's speech bubble and runs one tap animation at a
// time.
class EntityBase : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> OnClickSound;
  float OnClickSoundVolume = 1;

  void OnEnable() override;
  void OnDisable() override;
  void Awake() override;
  // The tap filter; started by the touch event and awaited by no one.
  virtual engine::Task<> TouchInspector_OnTouchAsync(TouchInfo& touchInfo);
  // The tap animation; `touchPoint` is where the touch ended, in screen pixels.
  virtual engine::Task<> MainAnimationAsync(engine::Vector3 touchPoint);

 protected:
  engine::Ref<engine::Animator> _animator;
  SoundManager _mainSoundManager{*this};
  bool IsRunning = false;
  bool OnlyOneOnimationAtOnce = true;

 private:
  void TouchInspector_OnTouch(TouchInfo& touchInfo);
  bool IsMeantForMe(const TouchInfo& touchInfo) const;

  engine::Ref<TalkBubbleController> _talkBubbleCtrl;
  engine::Subscription _onTouch;
};

#pragma once
#include "engine/anim/animator.hpp"
#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "src/core/audio/localized_sounds.hpp"
#include "src/core/audio/sound_manager.hpp"

class TouchInfo;

// A character's speech bubble, the child "talkBubble": it pops in when its character is
// tapped, says its own word when the bubble itself is tapped, and pops out when another bubble
// opens, so at most one bubble is open in the whole app. Starts hidden.
class TalkBubbleController : public engine::Component {
 public:
  // The open bubble, kept across scenes; a destroyed bubble counts as none.
  static engine::Ref<TalkBubbleController> ActiveInstance;

  LocalizedSounds Talks;

  engine::Task<> Show();
  engine::Task<> Hide();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);
  engine::Task<> TouchInspector_OnTouchAsync(TouchInfo& touchInfo);

 protected:
  SoundManager _talkSoundManager{*this};
  engine::Ref<engine::Animator> _animator;

 private:
  bool IsActiveInstance() const;

  bool _isRunning = false;
  int _hides = 0;  // counts the hides, so that a show knows one came during its fade
  engine::Subscription _onTouch;
};

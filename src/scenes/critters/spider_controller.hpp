#pragma once
#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "src/core/audio/sound_manager.hpp"

class TouchInfo;

// A spider that dances on its thread when tapped, one dance at a time.
class SpiderController : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> OnClickSound;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Task<> MainAnimationAsync();
  void TouchInspector_OnTouch(TouchInfo& touchInfo);

 protected:
  engine::Ref<engine::Animator> _animator;
  SoundManager _soundManager{*this};

 private:
  bool _isRunning = false;
  engine::Subscription _onTouch;
};

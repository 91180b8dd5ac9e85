#pragma once
#include <memory>

#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "src/core/audio/sound_manager.hpp"

class TouchInfo;

// Something flying through the scene: it sounds as it comes in, and again when tapped, when
// it also speeds up if it wanders.
class FlyingObjectController : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> Sound;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);
  engine::Task<> PlaySound();

 private:
  engine::Task<> SoundAndFaster();

  SoundManager _soundManager{*this};
  engine::Subscription _onTouch;
};

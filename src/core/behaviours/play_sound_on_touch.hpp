#pragma once
#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "src/core/audio/sound_manager.hpp"

class TouchInfo;

// Plays a clip on every tap of its object; taps during the clip add copies.
class PlaySoundOnTouch : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> Sound;

  void OnEnable() override;
  void OnDisable() override;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

 private:
  SoundManager _soundManager{*this};
  engine::Subscription _onTouch;
};

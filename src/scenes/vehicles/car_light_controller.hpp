/*
 * Declares a tappable light with one state flag, which the public switching methods change through
 * a shared private setter.
 */
#pragma once
#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/audio/sound_manager.hpp"

class TouchInfo;

// Headlights that a tap switches on and off, with a click either way.
class CarLightController : public engine::Component {
 public:
  // Holds the starting state from the scene and afterwards the current one; writing it directly
  // leaves the sprite unchanged until SetLights or Start runs.
  bool LightsOn = false;
  std::shared_ptr<engine::AudioClip> TurnOnSound;

  void TurnOnLights();
  void TurnOffLights();
  void Switch();

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetLights(bool on);

  SoundManager _soundManager{*this};
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Subscription _onTouch;
};

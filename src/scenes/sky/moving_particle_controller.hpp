#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/math.hpp"
#include "engine/render/material.hpp"
#include "src/core/audio/sound_manager.hpp"

class TouchInfo;

// A particle emitter that a finger drags about: it follows the one finger that began the drag
// on it, in steps of more than 20 px, with a drag sound at most every 100 ms.
class MovingParticleController : public engine::Component {
 public:
  MovingParticleController() { _mainSoundManager.MinimumTimeDurationToReplayInMsec = 100; }

  std::shared_ptr<engine::AudioClip> OnClickSound;
  float OnClickSoundVolume = 0.5f;
  std::shared_ptr<engine::Material> Star;
  std::shared_ptr<engine::Material> Bubble;

  void SetBubbleMaterial();
  void SetStarMaterial();
  std::optional<int> ActiveFingerId() const { return _activeFingerId; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetMaterial(const std::shared_ptr<engine::Material>& material);
  void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);
  // The followed finger lets go when its touch ends or the system takes it away.
  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  SoundManager _mainSoundManager{*this};
  std::optional<engine::Vector3> _lastPosition;
  std::optional<std::int32_t> _activeFingerId;
  engine::Subscription _onSwipeMoving;
  engine::Subscription _onTouch;
};

#pragma once
#include <memory>
#include <optional>

#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "src/core/audio/sound_manager.hpp"

class TouchInfo;

// A jelly fixed in place that a finger stretches: its solver target follows the drag while the
// finger stays within reach of where it came down, and stays at the last point in reach beyond;
// released, the jelly springs back. A tap bounces it and every release sounds.
class JellyStationaryObjectController : public engine::Component {
 public:
  float MaxDistance = 100;  // screen pixels from where the drag began
  float BounceOnClickForce = 0;
  std::shared_ptr<engine::AudioClip> SoundOnSwipe;

  // Moves the solver target for one drag event.
  void Move(const TouchInfo& touchInfo);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TouchInspector_OnSwipe(TouchInfo& touchInfo);
  void TouchInspector_OnTouch(TouchInfo& touchInfo);
  engine::Task<> TouchEnded(bool wasSwipe);
  bool BeganOnMe(const TouchInfo& touchInfo) const;

  engine::Ref<engine::Rigidbody2D> _solverTargetRigidBody;
  std::optional<SoundManager> _soundManager;  // none while the jelly has no solver target
  engine::Vector2 _touchPosition;             // world; the last drag point within reach
  bool _soundPlaying = false;
  engine::Subscription _onSwipe;
  engine::Subscription _onTouch;
};

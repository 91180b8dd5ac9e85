#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "src/core/audio/sound_manager.hpp"

class ChangableSprite;
class FallingDownPhisics;
class TouchInfo;

// A hanging fruit that drops when tapped or when another falling fruit hits it, and plops
// on the water a few times, softer each time.
class FallingFruitController : public engine::Component {
 public:
  static constexpr int kMaxBounceSounds = 8;

  std::shared_ptr<engine::AudioClip> FallingSound;
  std::shared_ptr<engine::AudioClip> BounceSound;
  std::string GroundObjectName = "Water";

  bool Fallen() const;
  void FallDown();
  // Hangs the fruit back where it was in the world when it started, as the next fruit of
  // its sprite list, with its bounces counted from nothing again.
  void ChangeSpriteToNext();

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Bounce(const engine::GameObject& other);

  engine::Ref<FallingDownPhisics> _fallingDownPhisics;
  engine::Ref<ChangableSprite> _changableSprite;
  engine::Ref<engine::Rigidbody2D> _rigidBody;
  engine::Vector3 _startPosition;
  SoundManager _soundManager{*this};
  int _bounced = 0;
  engine::Subscription _onTouch;
};

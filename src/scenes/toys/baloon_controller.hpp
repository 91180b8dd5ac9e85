#pragma once
#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/math.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/audio/sound_manager.hpp"

class TouchInfo;

// A floating balloon: it shows up with a soft sound, rises at Strength and bursts into confetti
// when tapped. Others may push it around through ChangeVelocity.
class BaloonController : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> PopSound;
  std::shared_ptr<engine::AudioClip> OnShowSound;
  float Strength = 0.2f;
  int ColorIndex = 0;
  bool RandomColor = false;

  engine::Task<> Pop();
  void ChangeVelocity(engine::Vector3 vector);
  bool IsHidden() const { return _hidden; }

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task<> StartAsync();

  SoundManager _soundManager{*this};
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::ParticleSystem> _confettiParticle;
  bool _hidden = false;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Subscription _onTouch;
};

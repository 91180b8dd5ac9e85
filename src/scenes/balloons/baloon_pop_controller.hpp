#pragma once
#include <memory>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/math.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/audio/sound_manager.hpp"
#include "src/scenes/balloons/value_with_life_time.hpp"

class TouchInfo;

// The balloon of the balloon-pop game: a random shape and colour carrying a picture that no
// balloon has shown in the last 15 s. It bursts when a touch ends on it or a swipe passes over
// it, and tells the scene which picture it carried (BalloonPopped).
class BaloonPopController : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> PopSound;
  std::shared_ptr<engine::AudioClip> OnShowSound;
  std::vector<std::shared_ptr<engine::Sprite>> Sprites;
  std::vector<std::shared_ptr<engine::Sprite>> BaloonSprites;
  engine::Vector3 VelocityMin{-0.5f, 0.5f, 0};
  engine::Vector3 VelocityMax{-0.5f, 0.5f, 0};
  int ColorIndex = 0;
  bool RandomColor = false;
  std::shared_ptr<engine::Material> DefaultMaterial;
  bool UseLetters = false;

  engine::Task<> Pop();
  void ChangeVelocity(engine::Vector3 vector);
  bool IsHidden() const { return _hidden; }

  void TouchInspector_OnTouch(TouchInfo& touchInfo);
  void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Shared by every picture balloon of the process, across scene loads.
  static int SortingOrder() { return _sortingOrder; }
  static const std::vector<ValueWithLifeTime>& UsedIndexes() { return _usedIndexes; }
  // A fresh process's state, for tests that start over.
  static void ResetSharedState();

 private:
  engine::Task<> StartAsync();
  void SetColor();
  void AddLetters();
  static void CleanUsedIndexes();
  static bool IsUsed(int index);
  bool GivenUp() const;
  bool OverMe(const TouchInfo& touchInfo) const;
  std::shared_ptr<engine::SpriteRenderer> Body() const;

  SoundManager _soundManager{*this};
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::ParticleSystem> _confettiParticle;
  bool _hidden = false;
  engine::Ref<engine::SpriteRenderer> _body;
  engine::Ref<engine::SpriteRenderer> _outline;
  engine::Ref<engine::SpriteRenderer> _image;
  engine::Subscription _onTouch;
  engine::Subscription _onSwipeMoving;

  static inline int _sortingOrder = 0;
  static inline std::vector<ValueWithLifeTime> _usedIndexes;
};

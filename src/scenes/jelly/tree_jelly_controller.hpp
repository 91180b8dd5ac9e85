#pragma once
#include <memory>

#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/particles/particle_system.hpp"
#include "src/core/audio/sound_manager.hpp"

class TouchInfo;
class AnimalInTreeController;

// The jelly tree: leaves fall while a finger holds it alone, the animal in its crown wakes
// (or the tree sounds by itself), and the leaves run out two seconds after the finger lifts
// unless it comes down again.
class TreeJellyController : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> OnTouchSound;
  std::shared_ptr<engine::AudioClip> FallingLeavesSound;
  bool SwipeOnMove = true;  // true turns the swipe sound off

  engine::Task<> TouchInspector_OnTouchAsync(TouchInfo& touchInfo);
  engine::Task<> TouchInspector_OnSwipeAsync(TouchInfo& touchInfo);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TouchInspector_OnTouch(TouchInfo& touchInfo);
  void TouchInspector_OnSwipe(TouchInfo& touchInfo);
  bool BeganOnMe(const TouchInfo& touchInfo) const;
  std::shared_ptr<engine::ParticleSystem> Leafs() const;
  engine::Task<> CountDownLeaves();

  SoundManager _soundManager{*this};
  engine::Ref<engine::ParticleSystem> _leafsParticle;
  engine::Ref<AnimalInTreeController> _animalInTree;
  bool _leafFallingStarted = false;
  bool _playingSoundLeavesFalling = false;
  engine::Subscription _onTouch;
  engine::Subscription _onSwipe;
};

#pragma once
#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "src/core/audio/sound_manager.hpp"

// The animal hidden in the jelly tree's crown: woken by the tree, it peeks out with its sound
// for at least three seconds, and ignores the tree meanwhile.
class AnimalInTreeController : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> SoundOntouch;
  float SoundVolume = 1;

  engine::Task<> PlayMainAnimation();
  bool IsPlaying() const { return _isPlaying; }

  void Start() override;

 private:
  engine::Ref<engine::Animator> _animator;
  SoundManager _soundManager{*this};
  bool _isPlaying = false;
};

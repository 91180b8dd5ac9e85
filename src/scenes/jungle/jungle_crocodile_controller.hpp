#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "src/scenes/jungle/jungle_animal_base.hpp"

// A crocodile with a small bird: taps take turns between the bird cleaning its teeth and the
// bird flying above while the crocodile talks.
class JungleCrocodileController : public JungleAnimalBase {
 public:
  std::shared_ptr<engine::AudioClip> OnClickSound1;  // with the bird's "Eat"
  std::shared_ptr<engine::AudioClip> OnClickSound2;  // with "FlyDown"
  std::shared_ptr<engine::AudioClip> OnClickSound3;  // with "FlyAbove"

  void Start() override;
  engine::Task<> MainAnimationAsync();
  engine::Task<> PlayBirdCleaningTooths();
  engine::Task<> Talk();

 private:
  engine::Ref<engine::Animator> _birdAnimator;
  std::int32_t _i = 0;  // actions chosen so far; only its lowest bit counts
  engine::Ref<engine::Animator> _animator;
};

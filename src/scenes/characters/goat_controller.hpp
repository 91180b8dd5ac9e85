#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "src/scenes/characters/farm_animal_base.hpp"

// The goat: bleats, jumps about, or eats with its chewing one second in.
class GoatController : public FarmAnimalBase, public IMovieObject {
 public:
  std::shared_ptr<engine::AudioClip> JumpSound;
  std::shared_ptr<engine::AudioClip> EatingSound;

  engine::Task<> Talk();
  engine::Task<> Jump();
  engine::Task<> Eating();
  engine::Task<> RunMainAnimation() override { return RunTapSequence(); }
  engine::Task<> PlayForMovie() final;

 protected:
  std::vector<Action> MakeActions() override;
};

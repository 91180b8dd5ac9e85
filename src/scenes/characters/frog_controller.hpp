#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "src/scenes/characters/farm_animal_base.hpp"

// The frog: croaks, or jumps and croaks on landing.
class FrogController : public FarmAnimalBase, public IMovieObject {
 public:
  engine::Task<> Talk();
  engine::Task<> Jumping();
  engine::Task<> RunMainAnimation() override { return RunTapSequence(); }
  engine::Task<> PlayForMovie() final;

 protected:
  std::vector<Action> MakeActions() override;
};

#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "src/scenes/characters/farm_animal_base.hpp"

// The white dog: barks, or sits down and barks to the end of its sound.
class DogWhiteController : public FarmAnimalBase {
 public:
  engine::Task<> Talk();
  engine::Task<> Seat();
  engine::Task<> RunMainAnimation() override { return RunTapSequence(); }

 protected:
  std::vector<Action> MakeActions() override;
};

#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "src/scenes/characters/farm_animal_base.hpp"

// The fox: a smile, then its yelp.
class FoxController : public FarmAnimalBase {
 public:
  engine::Task<> Smile();
  engine::Task<> RunMainAnimation() override { return RunTapSequence(); }

 protected:
  std::vector<Action> MakeActions() override;
};

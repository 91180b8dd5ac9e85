#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "src/scenes/characters/farm_animal_base.hpp"

// The fox cub: a smile and its yelp together.
class FoxSmallController : public FarmAnimalBase {
 public:
  engine::Task<> Smile();
  engine::Task<> RunMainAnimation() override { return RunTapSequence(); }

 protected:
  std::vector<Action> MakeActions() override;
};

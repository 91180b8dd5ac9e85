/*
 * Declares a rabbit with a single action, which can also take part in a movie through
 * IMovieObject.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "src/scenes/characters/farm_animal_base.hpp"

// The big rabbit: one squeak.
class RabbitBigController : public FarmAnimalBase, public IMovieObject {
 public:
  engine::Task<> Talk();
  engine::Task<> PlayForMovie() final;

 protected:
  std::vector<Action> MakeActions() override;
};

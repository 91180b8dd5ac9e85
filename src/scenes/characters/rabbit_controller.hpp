#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "src/scenes/characters/farm_animal_base.hpp"

// The rabbit: squeaks, or nibbles with its munching part-way.
class RabbitController : public FarmAnimalBase, public IMovieObject {
 public:
  std::shared_ptr<engine::AudioClip> EatingSound;

  engine::Task<> Talk();
  engine::Task<> Eating();
  engine::Task<> PlayForMovie() final;

 protected:
  std::vector<Action> MakeActions() override;
};

#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "src/scenes/characters/farm_animal_base.hpp"

// The cat: meows, or licks itself and lets the licking sound finish.
class CatController : public FarmAnimalBase {
 public:
  std::shared_ptr<engine::AudioClip> LickingSound;

  engine::Task<> Talk();
  engine::Task<> Lick();
  engine::Task<> RunMainAnimation() override { return RunTapSequence(); }

 protected:
  std::vector<Action> MakeActions() override;
};

#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "src/scenes/characters/farm_animal_base.hpp"

// The sitting mouse: squeaks, or sniffs and lets the sniffing finish.
class MouseSittingController : public FarmAnimalBase {
 public:
  std::shared_ptr<engine::AudioClip> SmellSound;

  engine::Task<> Talk();
  engine::Task<> Smell();

 protected:
  std::vector<Action> MakeActions() override;
};

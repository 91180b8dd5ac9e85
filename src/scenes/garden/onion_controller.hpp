#pragma once
#include "src/scenes/characters/farm_animal_base.hpp"

// An onion that jumps out of the ground.
class OnionController : public FarmAnimalBase {
 public:
  engine::Task<> Jump();

 protected:
  std::vector<Action> MakeActions() override { return {Bind(&OnionController::Jump)}; }
};

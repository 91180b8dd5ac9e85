#pragma once
#include "src/scenes/characters/farm_animal_base.hpp"

// The onion lying on the ground: it smiles.
class Onion2Controller : public FarmAnimalBase {
 public:
  engine::Task<> Smile();

 protected:
  std::vector<Action> MakeActions() override { return {Bind(&Onion2Controller::Smile)}; }
  engine::Task<> RunTapSequence() override { return RunAnimation(true, true); }
};

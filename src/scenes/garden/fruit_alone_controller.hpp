#pragma once
#include "src/scenes/characters/farm_animal_base.hpp"

// A single smiling fruit. Its smile has no running flag: every tap smiles anew, even while
// an earlier smile is still waiting to end.
class FruitAloneController : public FarmAnimalBase {
 public:
  engine::Task<> Smile();

  // The animator may sit on a child (the face), so the first one found is taken.
  void Start() override;

 protected:
  std::vector<Action> MakeActions() override { return {Bind(&FruitAloneController::Smile)}; }
  engine::Task<> RunTapSequence() override { return RunAnimationSoundFirst(true, true); }
};

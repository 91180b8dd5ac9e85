#pragma once
#include "src/scenes/characters/farm_animal_base.hpp"

// The box of carrots: it jumps with its sound.
class CarrotBoxController : public FarmAnimalBase, public IMovieObject {
 public:
  engine::Task<> Jump();
  engine::Task<> PlayForMovie() final;

 protected:
  std::vector<Action> MakeActions() override { return {Bind(&CarrotBoxController::Jump)}; }
};

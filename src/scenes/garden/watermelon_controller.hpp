#pragma once
#include "src/scenes/garden/patch_vegetable.hpp"

// The watermelon in its patch: a long smile.
class WatermelonController : public PatchVegetable, public IMovieObject {
 public:
  engine::Task<> GrowUp();
  engine::Task<> PlayForMovie() final { return GrowForMovie(Bind(&WatermelonController::GrowUp)); }

 protected:
  std::vector<Action> MakeActions() override { return {Bind(&WatermelonController::GrowUp)}; }
};

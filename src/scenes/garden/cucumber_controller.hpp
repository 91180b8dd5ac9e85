#pragma once
#include "src/scenes/garden/patch_vegetable.hpp"

// The cucumber in its patch: it jumps up while its sound pops softly four times.
class CucumberController : public PatchVegetable, public IMovieObject {
 public:
  static constexpr int kGrowthMs = 4100;

  engine::Task<> GrowUp();
  engine::Task<> PlayForMovie() final { return GrowForMovie(Bind(&CucumberController::GrowUp)); }

 protected:
  std::vector<Action> MakeActions() override { return {Bind(&CucumberController::GrowUp)}; }
};

#pragma once
#include "src/scenes/garden/patch_vegetable.hpp"

// The tomato in its patch: it swells up and, after a long while, shrinks back.
class TomatoController : public PatchVegetable {
 public:
  engine::Task<> GrowUp();

 protected:
  std::vector<Action> MakeActions() override { return {Bind(&TomatoController::GrowUp)}; }
};

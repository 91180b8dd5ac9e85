#pragma once
#include <vector>

#include "src/scenes/characters/pig_controller.hpp"

// The big pig: lies down for a while, or grunts.
class PigBigController : public PigController {
 public:
  PigBigController() : PigController(/*layMs=*/4500, BodyNeeded::Yes) {}

  engine::Task<> Talk();

 protected:
  std::vector<Action> MakeActions() override;
};

/*
 * Offers the big pig's two actions, the inherited Lay and its own 600 ms Talk, and registers the
 * class.
 */
#include "src/scenes/characters/pig_big_controller.hpp"

#include "engine/core/registry.hpp"

std::vector<EntityBaseP5::Action> PigBigController::MakeActions() {
  return {Bind(&PigBigController::Lay), Bind(&PigBigController::Talk)};
}

engine::Task<> PigBigController::Talk() { return RunAction({ActionStep::PlayState("Talk"), ActionStep::Wait(600)}); }

namespace {
const engine::ComponentRegistration<PigBigController, FarmAnimalBase> registration("PigBigController");
}  // namespace

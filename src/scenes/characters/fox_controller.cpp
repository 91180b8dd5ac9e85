/*
 * Gives the fox its one action, a smile with the sound coming later.
 */
#include "src/scenes/characters/fox_controller.hpp"

#include "engine/core/registry.hpp"

using Step = ActionStep;

std::vector<EntityBaseP5::Action> FoxController::MakeActions() { return {Bind(&FoxController::Smile)}; }

engine::Task<> FoxController::Smile() {
  // The clip starts at 1000 ms and rest follows at 2700 ms.
  return RunAction({Step::PlayState("Smile"), Step::Wait(1000), Step::StartClip(MainSound), Step::Wait(1700)});
}

namespace {
const engine::ComponentRegistration<FoxController, EntityBaseP5> registration("FoxController");
}  // namespace

/*
 * Gives the fox cub its one action through the shared step runner.
 */
#include "src/scenes/characters/fox_small_controller.hpp"

#include "engine/core/registry.hpp"

using Step = ActionStep;

std::vector<EntityBaseP5::Action> FoxSmallController::MakeActions() { return {Bind(&FoxSmallController::Smile)}; }

engine::Task<> FoxSmallController::Smile() {
  // No Wait stands between state and clip, so they start together; rest follows at 1000 ms.
  return RunAction({Step::PlayState("Smile"), Step::StartClip(MainSound), Step::Wait(1000)});
}

namespace {
const engine::ComponentRegistration<FoxSmallController, EntityBaseP5> registration("FoxSmallController");
}  // namespace

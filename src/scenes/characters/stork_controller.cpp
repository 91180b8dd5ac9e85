#include "src/scenes/characters/stork_controller.hpp"

#include "engine/core/registry.hpp"

using Step = ActionStep;

std::vector<EntityBaseP5::Action> StorkController::MakeActions() { return {Bind(&StorkController::Talk)}; }

engine::Task<> StorkController::Talk() {
  return RunAction({Step::StartClip(MainSound), Step::PlayState("Talking"), Step::Wait(2300)});
}

engine::Task<> StorkController::PlayForMovie() {
  return Perform({Bind(&StorkController::Talk), Pause(200), SayName(), Pause(500), Bind(&StorkController::Talk)});
}

namespace {
const engine::ComponentRegistration<StorkController, EntityBaseP5> registration("StorkController");
}  // namespace

#include "src/scenes/characters/turkey_controller.hpp"

#include "engine/core/registry.hpp"

using Step = ActionStep;

std::vector<EntityBaseP5::Action> TurkeyController::MakeActions() { return {Bind(&TurkeyController::Talk)}; }

engine::Task<> TurkeyController::Talk() {
  return RunAction({Step::StartClip(MainSound), Step::PlayState("Talking"), Step::Wait(1500)});
}

engine::Task<> TurkeyController::PlayForMovie() {
  return Perform({Bind(&TurkeyController::Talk), Pause(200), SayName(), Pause(500)});
}

namespace {
const engine::ComponentRegistration<TurkeyController, EntityBaseP5> registration("TurkeyController");
}  // namespace

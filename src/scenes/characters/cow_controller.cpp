#include "src/scenes/characters/cow_controller.hpp"

#include "engine/core/registry.hpp"

using Step = ActionStep;

std::vector<EntityBaseP5::Action> CowController::MakeActions() { return {Bind(&CowController::Talk)}; }

engine::Task<> CowController::Talk() {
  return RunAction({Step::StartClip(MainSound), Step::PlayState("Talking"), Step::Wait(1600)});
}

engine::Task<> CowController::PlayForMovie() {
  return Perform({Bind(&CowController::Talk), Pause(200), SayName(), Pause(500), Bind(&CowController::Talk)});
}

namespace {
const engine::ComponentRegistration<CowController, EntityBaseP5> registration("CowController");
}  // namespace

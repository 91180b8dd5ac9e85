#include "src/scenes/characters/sheep_controller.hpp"

#include "engine/core/registry.hpp"

using Step = ActionStep;

std::vector<EntityBaseP5::Action> SheepController::MakeActions() { return {Bind(&SheepController::Talk)}; }

engine::Task<> SheepController::Talk() { return RunAction({Step::PlayState("Talking"), Step::Wait(1500)}); }

namespace {
const engine::ComponentRegistration<SheepController, EntityBaseP5> registration("SheepController");
}  // namespace

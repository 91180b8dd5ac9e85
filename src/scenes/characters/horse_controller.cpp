#include "src/scenes/characters/horse_controller.hpp"

#include "engine/core/registry.hpp"

using Step = ActionStep;

std::vector<EntityBaseP5::Action> HorseController::MakeActions() { return {Bind(&HorseController::Talk)}; }

engine::Task<> HorseController::Talk() { return RunAction({Step::PlayState("Talking"), Step::Wait(1400)}); }

namespace {
const engine::ComponentRegistration<HorseController, EntityBaseP5> registration("HorseController");
}  // namespace

#include "src/scenes/characters/donkey_controller.hpp"

#include "engine/core/registry.hpp"

using Step = ActionStep;

std::vector<EntityBaseP5::Action> DonkeyController::MakeActions() { return {Bind(&DonkeyController::Talk)}; }

engine::Task<> DonkeyController::Talk() { return RunAction({Step::PlayState("Talking"), Step::Wait(1600)}); }

namespace {
const engine::ComponentRegistration<DonkeyController, EntityBaseP5> registration("DonkeyController");
}  // namespace

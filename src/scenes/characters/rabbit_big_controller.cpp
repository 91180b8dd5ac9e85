/*
 * Builds the big rabbit's one action from its main sound and a 700 ms "Talking", and reuses it as
 * the opening of its movie part, before the name.
 */
#include "src/scenes/characters/rabbit_big_controller.hpp"

#include "engine/core/registry.hpp"

using Step = ActionStep;

std::vector<EntityBaseP5::Action> RabbitBigController::MakeActions() { return {Bind(&RabbitBigController::Talk)}; }

engine::Task<> RabbitBigController::Talk() {
  return RunAction({Step::StartClip(MainSound), Step::PlayState("Talking"), Step::Wait(700)});
}

engine::Task<> RabbitBigController::PlayForMovie() {
  return Perform({Bind(&RabbitBigController::Talk), Pause(200), SayName(), Pause(500)});
}

namespace {
const engine::ComponentRegistration<RabbitBigController, EntityBaseP5> registration("RabbitBigController");
}  // namespace

/*
 * Gives the rabbit two actions to choose from, and a movie part that uses only Talk, followed by
 * the name; the class is registered with its eating sound as a field.
 */
#include "src/scenes/characters/rabbit_controller.hpp"

#include "engine/core/registry.hpp"

using Step = ActionStep;

std::vector<EntityBaseP5::Action> RabbitController::MakeActions() {
  return {Bind(&RabbitController::Talk), Bind(&RabbitController::Eating)};
}

engine::Task<> RabbitController::Talk() {
  return RunAction({Step::StartClip(MainSound), Step::PlayState("Talking"), Step::Wait(700)});
}

engine::Task<> RabbitController::Eating() {
  // The munching starts 800 ms into the state, and the waits total 1800 ms.
  return RunAction({Step::PlayState("Eating"), Step::Wait(800), Step::StartClip(EatingSound), Step::Wait(1000)});
}

engine::Task<> RabbitController::PlayForMovie() {
  return Perform({Bind(&RabbitController::Talk), Pause(200), SayName(), Pause(500)});
}

namespace {
const engine::ComponentRegistration<RabbitController, EntityBaseP5> registration(
    "RabbitController", {
                            engine::Field("EatingSound", &RabbitController::EatingSound),
                        });
}  // namespace

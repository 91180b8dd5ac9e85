/*
 * Builds the frog's croak and jump from timed steps and strings them together for the demo mode.
 */
#include "src/scenes/characters/frog_controller.hpp"

#include "engine/core/registry.hpp"

using Step = ActionStep;

std::vector<EntityBaseP5::Action> FrogController::MakeActions() {
  return {Bind(&FrogController::Talk), Bind(&FrogController::Jumping)};
}

engine::Task<> FrogController::Talk() {
  return RunAction({Step::StartClip(MainSound), Step::PlayState("Talking"), Step::Wait(600)});
}

engine::Task<> FrogController::Jumping() {
  // The clip starts 300 ms into the jump and rest follows at 1900 ms.
  return RunAction({Step::PlayState("Jumping"), Step::Wait(300), Step::StartClip(MainSound), Step::Wait(1600)});
}

engine::Task<> FrogController::PlayForMovie() {
  // Each action clears the running flag before the next begins, so neither the jump nor the last
  // croak is refused.
  return Perform({Bind(&FrogController::Talk), Pause(200), SayName(), Pause(500), Bind(&FrogController::Jumping),
                  Pause(200), Bind(&FrogController::Talk)});
}

namespace {
const engine::ComponentRegistration<FrogController, EntityBaseP5> registration("FrogController");
}  // namespace

/*
 * Defines the white dog's two actions as timed steps for the shared runner; both play the main
 * clip.
 */
#include "src/scenes/characters/dog_white_controller.hpp"

#include "engine/core/registry.hpp"

using Step = ActionStep;

std::vector<EntityBaseP5::Action> DogWhiteController::MakeActions() {
  return {Bind(&DogWhiteController::Talk), Bind(&DogWhiteController::Seat)};
}

engine::Task<> DogWhiteController::Talk() {
  return RunAction({Step::StartClip(MainSound), Step::PlayState("Talking"), Step::Wait(700)});
}

engine::Task<> DogWhiteController::Seat() {
  // The bark starts at 800 ms and rest comes at 3000 ms; the running flag waits for a longer clip.
  return RunAction({Step::PlayState("Seat"), Step::Wait(800), Step::StartClip(MainSound), Step::Wait(2200)},
                   ClipWait::Yes);
}

namespace {
const engine::ComponentRegistration<DogWhiteController, EntityBaseP5> registration("DogWhiteController");
}  // namespace

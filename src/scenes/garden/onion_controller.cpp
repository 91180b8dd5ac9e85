/*
 * The jump is one action that plays the "Jump" state, starts MainSound and then waits 2200 ms.
 */
#include "src/scenes/garden/onion_controller.hpp"

#include "engine/core/registry.hpp"

engine::Task<> OnionController::Jump() {
  return RunAction({ActionStep::PlayState("Jump"), ActionStep::StartClip(MainSound), ActionStep::Wait(2200)});
}

namespace {
const engine::ComponentRegistration<OnionController, EntityBaseP5> registration("OnionController");
}  // namespace

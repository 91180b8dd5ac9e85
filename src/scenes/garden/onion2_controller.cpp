/*
 * The smile is a single action: it plays the "Smile" state and then waits 1500 ms.
 */
#include "src/scenes/garden/onion2_controller.hpp"

#include "engine/core/registry.hpp"

engine::Task<> Onion2Controller::Smile() { return RunAction({ActionStep::PlayState("Smile"), ActionStep::Wait(1500)}); }

namespace {
const engine::ComponentRegistration<Onion2Controller, EntityBaseP5> registration("Onion2Controller");
}  // namespace

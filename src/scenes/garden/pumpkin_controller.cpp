/*
 * Swells the pumpkin with GetBigger, waits, then hands over to GetSmaller, all as one RunAction
 * sequence.
 */
#include "src/scenes/garden/pumpkin_controller.hpp"

#include "engine/core/registry.hpp"

engine::Task<> PumpkinController::GrowUp() {
  return RunAction({ActionStep::PlayState("GetBigger"), ActionStep::Wait(10000)}, ClipWait::No, "GetSmaller");
}

namespace {
const engine::ComponentRegistration<PumpkinController, EntityBaseP5> registration("PumpkinController");
}  // namespace

/*
 * Runs the watermelon's turn as one RunAction sequence: Smile, a wait of 12000, then Empty as the
 * closing state.
 */
#include "src/scenes/garden/watermelon_controller.hpp"

#include "engine/core/registry.hpp"

engine::Task<> WatermelonController::GrowUp() {
  return RunAction({ActionStep::PlayState("Smile"), ActionStep::Wait(12000)}, ClipWait::No, "Empty");
}

namespace {
const engine::ComponentRegistration<WatermelonController, EntityBaseP5> registration("WatermelonController");
}  // namespace

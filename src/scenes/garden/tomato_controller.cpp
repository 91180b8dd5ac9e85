/*
 * Lets the tomato swell and shrink through one RunAction sequence, GetBigger first, a wait, then
 * GetSmaller to finish.
 */
#include "src/scenes/garden/tomato_controller.hpp"

#include "engine/core/registry.hpp"

engine::Task<> TomatoController::GrowUp() {
  return RunAction({ActionStep::PlayState("GetBigger"), ActionStep::Wait(10000)}, ClipWait::No, "GetSmaller");
}

namespace {
const engine::ComponentRegistration<TomatoController, EntityBaseP5> registration("TomatoController");
}  // namespace

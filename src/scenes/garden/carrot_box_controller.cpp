/*
 * The jump is one action of clip, "Jump" state and a 3000 ms wait; the demo runs the same jump and
 * adds a 200 ms pause.
 */
#include "src/scenes/garden/carrot_box_controller.hpp"

#include "engine/core/registry.hpp"

engine::Task<> CarrotBoxController::Jump() {
  return RunAction({ActionStep::StartClip(MainSound), ActionStep::PlayState("Jump"), ActionStep::Wait(3000)});
}

engine::Task<> CarrotBoxController::PlayForMovie() { return Perform({Bind(&CarrotBoxController::Jump), Pause(200)}); }

namespace {
const engine::ComponentRegistration<CarrotBoxController, EntityBaseP5> registration("CarrotBoxController");
}  // namespace

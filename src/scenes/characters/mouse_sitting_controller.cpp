/*
 * Gives the sitting mouse its two actions, each a timed list of steps for RunAction, and registers
 * the class with its one sound field.
 */
#include "src/scenes/characters/mouse_sitting_controller.hpp"

#include "engine/core/registry.hpp"

using Step = ActionStep;

std::vector<EntityBaseP5::Action> MouseSittingController::MakeActions() {
  return {Bind(&MouseSittingController::Talk), Bind(&MouseSittingController::Smell)};
}

engine::Task<> MouseSittingController::Talk() {
  return RunAction({Step::StartClip(MainSound), Step::PlayState("Talking"), Step::Wait(1300)});
}

engine::Task<> MouseSittingController::Smell() {
  // The sniff sound starts 1000 ms into the state; the waits alone make 3700 ms.
  return RunAction({Step::PlayState("Smelling"), Step::Wait(1000), Step::StartClip(SmellSound), Step::Wait(2700)},
                   ClipWait::Yes);
}

namespace {
const engine::ComponentRegistration<MouseSittingController, EntityBaseP5> registration(
    "MouseSittingController", {
                                  engine::Field("SmellSound", &MouseSittingController::SmellSound),
                              });
}  // namespace

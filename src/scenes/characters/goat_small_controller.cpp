/*
 * Builds the kid goat's bleat and hop from timed steps, each logging a line once its clip has
 * started, and chains them for the demo mode.
 */
#include "src/scenes/characters/goat_small_controller.hpp"

#include "engine/core/registry.hpp"

using Step = ActionStep;

std::vector<EntityBaseP5::Action> GoatSmallController::MakeActions() {
  return {Bind(&GoatSmallController::Talk), Bind(&GoatSmallController::Jump)};
}

engine::Task<> GoatSmallController::Talk() {
  return RunAction({Step::StartClip(MainSound), Step::LogInfo("b"), Step::PlayState("Talking"), Step::Wait(900)});
}

engine::Task<> GoatSmallController::Jump() {
  // The clip starts at 300 ms and rest follows at 1200 ms.
  return RunAction(
      {Step::PlayState("Walking"), Step::Wait(300), Step::StartClip(MainSound), Step::LogInfo("c"), Step::Wait(900)});
}

engine::Task<> GoatSmallController::PlayForMovie() {
  // The actions take 4200 ms and the pauses 1400 ms, about 5.6 seconds plus the talk sound.
  return Perform({Bind(&GoatSmallController::Talk), Pause(200), SayName(), Pause(500), Bind(&GoatSmallController::Talk),
                  Pause(500), Bind(&GoatSmallController::Jump), Pause(200), Bind(&GoatSmallController::Jump)});
}

namespace {
const engine::ComponentRegistration<GoatSmallController, EntityBaseP5> registration("GoatSmallController");
}  // namespace

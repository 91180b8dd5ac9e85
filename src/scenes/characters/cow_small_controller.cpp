/*
 * Builds the calf's moo and bell ring from timed steps and chains the moo with the talk sound for
 * the demo mode.
 */
#include "src/scenes/characters/cow_small_controller.hpp"

#include "engine/core/registry.hpp"

using Step = ActionStep;

std::vector<EntityBaseP5::Action> CowSmallController::MakeActions() {
  return {Bind(&CowSmallController::Talk), Bind(&CowSmallController::RingBell)};
}

engine::Task<> CowSmallController::Talk() {
  return RunAction({Step::StartClip(MainSound), Step::PlayState("Talking"), Step::Wait(1600)});
}

engine::Task<> CowSmallController::RingBell() {
  // The clip is not waited for, so a bell longer than 1500 ms rings on after the calf is back at
  // "Main".
  return RunAction({Step::StartClip(BellSound), Step::PlayState("Bell"), Step::Wait(1500)});
}

engine::Task<> CowSmallController::PlayForMovie() {
  // The second Talk is not refused, because Perform waits until the first has cleared the running
  // flag.
  return Perform({Bind(&CowSmallController::Talk), Pause(200), SayName(), Pause(500), Bind(&CowSmallController::Talk)});
}

namespace {
const engine::ComponentRegistration<CowSmallController, EntityBaseP5> registration(
    "CowSmallController", {
                              engine::Field("BellSound", &CowSmallController::BellSound),
                          });
}  // namespace

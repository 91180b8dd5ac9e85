/*
 * Gives the goat three actions made of timed steps and a performance that uses them all. The clips
 * are started and left to play, so an action lasts as long as its waits add up to.
 */
#include "src/scenes/characters/goat_controller.hpp"

#include "engine/core/registry.hpp"

using Step = ActionStep;

std::vector<EntityBaseP5::Action> GoatController::MakeActions() {
  return {Bind(&GoatController::Talk), Bind(&GoatController::Jump), Bind(&GoatController::Eating)};
}

engine::Task<> GoatController::Talk() {
  return RunAction({Step::StartClip(MainSound), Step::PlayState("Talking"), Step::Wait(900)});
}

engine::Task<> GoatController::Jump() {
  return RunAction({Step::StartClip(JumpSound), Step::PlayState("Walking"), Step::Wait(600)});
}

engine::Task<> GoatController::Eating() {
  // Chewing is heard from 1000 ms, and rest follows at 3500 ms.
  return RunAction({Step::PlayState("Eating"), Step::Wait(1000), Step::StartClip(EatingSound), Step::Wait(2500)});
}

engine::Task<> GoatController::PlayForMovie() {
  // The actions take 900 + 3500 + 900 + 600 + 600 = 6500 ms and the pauses 1900 ms, about 8.4
  // seconds plus the talk sound.
  return Perform({Bind(&GoatController::Talk), Pause(200), SayName(), Pause(500), Bind(&GoatController::Eating),
                  Pause(500), Bind(&GoatController::Talk), Pause(500), Bind(&GoatController::Jump), Pause(200),
                  Bind(&GoatController::Jump)});
}

namespace {
const engine::ComponentRegistration<GoatController, EntityBaseP5> registration(
    "GoatController", {
                          engine::Field("JumpSound", &GoatController::JumpSound),
                          engine::Field("EatingSound", &GoatController::EatingSound),
                      });
}  // namespace

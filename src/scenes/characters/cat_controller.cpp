/*
 * Defines the cat's two actions as step lists for the shared runner, which refuses one while the
 * other runs.
 */
#include "src/scenes/characters/cat_controller.hpp"

#include "engine/core/registry.hpp"

using Step = ActionStep;

std::vector<EntityBaseP5::Action> CatController::MakeActions() {
  return {Bind(&CatController::Talk), Bind(&CatController::Lick)};
}

engine::Task<> CatController::Talk() {
  return RunAction({Step::StartClip(MainSound), Step::PlayState("Talking"), Step::Wait(700)});
}

engine::Task<> CatController::Lick() {
  // The clip starts at 900 ms and the rest state comes at 2500 ms; a longer clip keeps further
  // actions refused until it ends.
  return RunAction({Step::PlayState("Eating"), Step::Wait(900), Step::StartClip(LickingSound), Step::Wait(1600)},
                   ClipWait::Yes);
}

namespace {
const engine::ComponentRegistration<CatController, EntityBaseP5> registration(
    "CatController", {
                         engine::Field("LickingSound", &CatController::LickingSound),
                     });
}  // namespace

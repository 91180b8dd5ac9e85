/*
 * A smile plays the "Smile" state for a second and then returns to "Main". Start finds the
 * animator this needs and fills the action list from MakeActions.
 */
#include "src/scenes/garden/fruit_alone_controller.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"

void FruitAloneController::Start() {
  _animator = gameObject()->GetComponentInChildren<engine::Animator>();
  // A missing animator is only reported; the actions are still set up below.
  if (!_animator) engine::Log::Warning(gameObject()->Path() + ": no Animator, the fruit will not smile");
  Actions = MakeActions();
}

engine::Task<> FruitAloneController::Smile() {
  PlayState("Smile");
  auto wait = engine::DelayTimer(1000);
  co_await wait;
  PlayState("Main");
}

namespace {
const engine::ComponentRegistration<FruitAloneController, EntityBaseP5> registration("FruitAloneController");
}  // namespace

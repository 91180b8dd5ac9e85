/*
 * Waits DelayMs and then destroys the object that carries the behaviour.
 */
#include "src/core/behaviours/behaviour_destroy.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"

engine::Task<> BehaviourDestroy::Perform(engine::CancellationToken destroyed) {
  auto delay = engine::DelayTimer(DelayMs);
  co_await delay;
  // The timer runs on after the object is gone, so the token is checked before gameObject() is
  // used.
  if (destroyed.IsCancellationRequested()) co_return;
  engine::Destroy(gameObject());
}

namespace {
const engine::ComponentRegistration<BehaviourDestroy, BehaviourBase> registration(
    "BehaviourDestroy", {engine::Field("DelayMs", &BehaviourDestroy::DelayMs)});
}  // namespace

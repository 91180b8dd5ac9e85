/*
 * Waits DelayMs and then switches its own object off, leaving it in existence.
 */
#include "src/core/behaviours/behaviour_set_inactive.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"

engine::Task<> BehaviourSetInactive::Perform(engine::CancellationToken destroyed) {
  auto delay = engine::DelayTimer(DelayMs);
  co_await delay;
  // The object may have been destroyed during the wait, and then there is nothing to switch off.
  if (destroyed.IsCancellationRequested()) co_return;
  gameObject()->SetActive(false);
}

namespace {
const engine::ComponentRegistration<BehaviourSetInactive, BehaviourBase> registration(
    "BehaviourSetInactive", {engine::Field("DelayMs", &BehaviourSetInactive::DelayMs)});
}  // namespace

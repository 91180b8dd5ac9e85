/*
 * Registers the "anim" module, whose frame hook passes the frame's delta time to the active
 * animators held in a shared LiveSet, and whose teardown clears that set and the asset caches.
 */
#include "engine/anim/detail/animator_registry.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/live_set.hpp"

namespace engine {
namespace {

LiveSet<Animator>& Live() {
  static LiveSet<Animator> live;
  return live;
}

// Evaluated during static initialisation; the trailing true merely gives the registration call a
// value to store.
const bool installed =
    (Engine::RegisterModule(
         {"anim",
          [] { Engine::AddPhaseHook(FrameHook::Animators, [] { AnimatorRegistry::AdvanceAll(Time::DeltaTime()); }); },
          [] {
            AnimatorRegistry::Clear();
            AnimatorController::ClearCache();
            AnimationClip::ClearCache();
          }}),
     true);

}  // namespace

void AnimatorRegistry::Add(Animator& animator) { Live().Add(animator); }

void AnimatorRegistry::Remove(Animator& animator) { Live().Remove(animator); }

void AnimatorRegistry::AdvanceAll(float deltaSeconds) {
  Live().ForEachActive([&](Animator& item) { item.Advance(deltaSeconds); });
}

void AnimatorRegistry::Clear() { Live().Clear(); }

}  // namespace engine

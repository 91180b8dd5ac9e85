/*
 * Keeps one process-wide list of animators and advances them from a hook in the Animate phase. The
 * list holds Ref handles, so each entry is locked and checked again before use. Module teardown
 * empties the list and both asset caches.
 */
#include "engine/anim/animator_registry.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"

namespace engine {
namespace {

std::vector<Ref<Animator>>& Live() {
  static std::vector<Ref<Animator>> live;
  return live;
}

// The comma expression runs the registration during static initialisation and then yields true;
// the constant exists only for that side effect.
const bool installed = (Engine::RegisterModule({"anim",
                                                [] {
                                                  Engine::AddPhaseHook(FramePhase::Animate,
                                                                       [] { AnimatorRegistry::AdvanceAll(Time::DeltaTime()); });
                                                },
                                                [] {
                                                  AnimatorRegistry::Clear();
                                                  AnimatorController::ClearCache();
                                                  AnimationClip::ClearCache();
                                                }}),
                        true);

}  // namespace

// Adding an animator twice keeps one entry, so it advances once per pass.
void AnimatorRegistry::Add(Animator& animator) {
  auto ref = Ref<Animator>::FromRaw(&animator);
  auto& live = Live();
  if (std::find(live.begin(), live.end(), ref) == live.end()) live.push_back(ref);
}

void AnimatorRegistry::Remove(Animator& animator) {
  auto ref = Ref<Animator>::FromRaw(&animator);
  // Entries that no longer lock to an object are swept out in the same pass.
  std::erase_if(Live(), [&](const Ref<Animator>& r) { return r == ref || r.LockAny() == nullptr; });
}

void AnimatorRegistry::AdvanceAll(float deltaSeconds) {
  // A clip may switch objects on or off, which adds or removes animators while we walk.
  const auto snapshot = Live();
  // An animator removed or disabled earlier in the pass is still in the snapshot, so its state is
  // tested here; one added during the pass waits for the next call.
  for (const auto& ref : snapshot)
    if (auto animator = ref.Lock(); animator && animator->IsActiveAndEnabled()) animator->Advance(deltaSeconds);
}

void AnimatorRegistry::Clear() { Live().clear(); }

}  // namespace engine

/*
 * Starts the sound and the "Main" animation together, puts the animator back to "Empty" after 1.3
 * seconds and ends only once the sound's task has ended too.
 */
#include "src/scenes/jungle/zebra_controller.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/registry.hpp"
#include "src/core/util/scene_data.hpp"

engine::Task<> ZebraController::MainAnimationAsync(engine::Vector3 /*touchPoint*/) {
  const auto destroyed = GetCancellationTokenOnDestroy();
  OnClickSoundVolume = 0.3f;
  auto sound = _mainSoundManager.PlayOnce(OnClickSound, destroyed, OnClickSoundVolume);
  SceneData::Require(_animator, *this, "Animator")->Play("Main");
  auto nod = engine::DelayTimer(1300);
  co_await nod;
  // The zebra may be gone after the wait; its animator must not be used then.
  if (destroyed.IsCancellationRequested()) co_return;
  SceneData::Require(_animator, *this, "Animator")->Play("Empty");
  co_await sound;
}

namespace {
const engine::ComponentRegistration<ZebraController, EntityBase> registration("ZebraController");
}  // namespace

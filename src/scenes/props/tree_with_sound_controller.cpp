/*
 * Plays the tree's MainSound as a task bound to the tree's destruction token, so a caller can
 * await the sound.
 */
#include "src/scenes/props/tree_with_sound_controller.hpp"

#include "engine/core/registry.hpp"

engine::Task<> TreeWithSoundController::PlayMainSound() {
  auto sound = _soundManager.PlayOnce(MainSound, GetCancellationTokenOnDestroy(), 1.0f);
  co_await sound;
}

namespace {
const engine::ComponentRegistration<TreeWithSoundController> registration(
    "TreeWithSoundController", {engine::Field("MainSound", &TreeWithSoundController::MainSound)});
}  // namespace

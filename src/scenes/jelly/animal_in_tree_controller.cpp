/*
 * Plays the tree animal's "Main" state together with its sound, then returns the animator to
 * "Empty". The _isPlaying flag spans the whole run, so a call that comes meanwhile ends at once.
 */
#include "src/scenes/jelly/animal_in_tree_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "src/core/async/uni_task_helper.hpp"
#include "src/core/util/scene_data.hpp"

namespace {
constexpr int kShortestPeekMs = 3000;
}

void AnimalInTreeController::Start() { _animator = GetComponent<engine::Animator>(); }

engine::Task<> AnimalInTreeController::PlayMainAnimation() {
  if (_isPlaying) co_return;
  _isPlaying = true;
  const auto destroyed = GetCancellationTokenOnDestroy();
  SceneData::Require(_animator, *this, "Animator")->Play("Main");
  auto sound = _soundManager.PlayOnce(SoundOntouch, destroyed, SoundVolume);
  auto wait = UniTaskHelper::DelaySmart(kShortestPeekMs, destroyed);
  // The sound was started before this wait, so the two overlap and the longer one decides: a 1 s
  // sound gives a 3 s peek, a 5 s sound a 5 s one.
  co_await wait;
  co_await sound;
  // After destruction the animator must not be required again, so the run ends here.
  if (destroyed.IsCancellationRequested()) co_return;
  SceneData::Require(_animator, *this, "Animator")->Play("Empty");
  _isPlaying = false;
}

namespace {
const engine::ComponentRegistration<AnimalInTreeController> registration(
    "AnimalInTreeController", {
                                  engine::Field("SoundOntouch", &AnimalInTreeController::SoundOntouch),
                                  engine::Field("SoundVolume", &AnimalInTreeController::SoundVolume),
                              });
}  // namespace

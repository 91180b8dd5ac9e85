#include "src/scenes/jungle/snake_controller.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/registry.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/core/util/transform_helpers.hpp"

namespace {

// A timer that runs from the call, while the caller does other things before waiting for it.
engine::Task<> StartTimer(int ms) {
  auto delay = engine::DelayTimer(ms);
  co_await delay;
}

}  // namespace

void SnakeController::Start() { _snakeEyeOpen = transform()->Find("SnakeEyeOpen"); }

engine::Task<> SnakeController::MainAnimationAsync(engine::Vector3 /*touchPoint*/) {
  const auto destroyed = GetCancellationTokenOnDestroy();
  TransformHelpers::SetEnabled(SceneData::Require(_snakeEyeOpen, *this, "SnakeEyeOpen"), /*enabled=*/false,
                               IncludeChilds::Yes);
  SceneData::Require(_animator, *this, "Animator")->Play("Main");
  auto eyesShut = StartTimer(3400);
  auto sound = _mainSoundManager.PlayOnce(OnClickSound, destroyed, 1.0f);
  co_await sound;
  co_await eyesShut;
  // A snake gone meanwhile took its eyes with it: nothing is left to open.
  if (destroyed.IsCancellationRequested()) co_return;
  SceneData::Require(_animator, *this, "Animator")->Play("Empty");
  TransformHelpers::SetEnabled(SceneData::Require(_snakeEyeOpen, *this, "SnakeEyeOpen"), /*enabled=*/true,
                               IncludeChilds::Yes);
}

namespace {
const engine::ComponentRegistration<SnakeController, EntityBase> registration("SnakeController");
}  // namespace

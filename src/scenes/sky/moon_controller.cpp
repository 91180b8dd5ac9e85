/*
 * Runs the moon's tap animation and links the moon to the sun for swaps. The animator's speed is
 * the shared state: a finished tap leaves it at 0, and both a new tap and BeforeSwap put it back
 * to 1.
 */
#include "src/scenes/sky/moon_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "src/core/async/uni_task_helper.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/scenes/sky/sun_controller.hpp"

namespace {
constexpr int kTapAnimationMs = 4500;
}

void MoonController::Start() {
  _animator = GetComponent<engine::Animator>();
  if (const auto sun = engine::GameObject::Find("sun")) _sunController = sun->GetComponent<SunController>();
}

// Swap calls this before it plays "Up" or "Down", which would otherwise stand still at speed 0
// after a tap.
void MoonController::BeforeSwap() {
  if (const auto animator = _animator.Lock()) animator->SetSpeed(1);
}

engine::Task<> MoonController::MainAnimationAsync(engine::Vector3 /*touchPoint*/) {
  if (!CanBeTapped()) co_return;
  const auto destroyed = GetCancellationTokenOnDestroy();
  if (destroyed.IsCancellationRequested()) co_return;
  {
    const auto animator = SceneData::Require(_animator, *this, "Animator");
    animator->SetSpeed(1);
    animator->Play("Main");
  }
  auto sound = _mainSoundManager.PlayOnce(OnClickSound, destroyed, 1.0f);
  auto wait = UniTaskHelper::DelaySmart(kTapAnimationMs, destroyed);
  // Sound and delay have both been created by now, so the delay is not added after the sound.
  co_await wait;
  co_await sound;
  if (destroyed.IsCancellationRequested()) co_return;
  SceneData::Require(_animator, *this, "Animator")->SetSpeed(0);
}

std::shared_ptr<SkyBody> MoonController::Partner() const { return _sunController.Lock(); }

namespace {
const engine::ComponentRegistration<MoonController, SkyBody> registration("MoonController");
}  // namespace

/*
 * A tap on the spider starts one coroutine that plays the "Main" state and a sound together, then
 * puts the animator back to "Empty". Touches arrive only between OnEnable and OnDisable, which
 * hold and drop the subscription. _isRunning turns further taps away until both the 1800 ms dance
 * and the sound are over.
 */
#include "src/scenes/critters/spider_controller.hpp"

#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/async/running_flag.hpp"
#include "src/core/async/uni_task_helper.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"

void SpiderController::Awake() { _animator = GetComponent<engine::Animator>(); }

void SpiderController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &SpiderController::TouchInspector_OnTouch);
}

void SpiderController::OnDisable() { _onTouch.Reset(); }

void SpiderController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.WasOnlyClicked(*transform())) MainAnimationAsync().Forget();
}

engine::Task<> SpiderController::MainAnimationAsync() {
  if (_isRunning) co_return;
  RunningFlag running(_isRunning);
  const auto destroyed = GetCancellationTokenOnDestroy();
  SceneData::Require(_animator, *this, "Animator")->Play("Main");
  auto sound = _soundManager.PlayOnce(OnClickSound, destroyed, 1.0f);
  auto dance = UniTaskHelper::DelaySmart(1800, destroyed);
  co_await dance;
  // The spider may have been destroyed during the wait, so the token, taken before the first
  // suspension, is checked before the members are used again.
  if (destroyed.IsCancellationRequested()) co_return;
  SceneData::Require(_animator, *this, "Animator")->Play("Empty");
  // A clip longer than the dance keeps the spider busy until it ends.
  co_await sound;
}

namespace {
const engine::ComponentRegistration<SpiderController> registration("SpiderController",
                                                                   {engine::Field("OnClickSound",
                                                                                  &SpiderController::OnClickSound)});
}  // namespace

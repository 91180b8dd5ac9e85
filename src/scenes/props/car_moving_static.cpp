/*
 * A tap puts the animator into its \"Jump\" state and plays the horn, and a second later the
 * animator goes to \"Empty\". Start finds the animator, and the touch subscription lasts from
 * OnEnable to OnDisable. The sound is tied to the car's destruction by a token, while the delay is
 * not.
 */
#include "src/scenes/props/car_moving_static.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"

void CarMovingStatic::Start() { _animator = GetComponent<engine::Animator>(); }

void CarMovingStatic::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &CarMovingStatic::TouchInspector_OnTouch);
}

void CarMovingStatic::OnDisable() { _onTouch.Reset(); }

void CarMovingStatic::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.WasOnlyClicked(*transform())) JumpAndSound().Forget();
}

engine::Task<> CarMovingStatic::JumpAndSound() {
  SceneData::Require(_animator, *this, "Animator")->Play("Jump");
  auto sound = _soundManager.PlayOnce(OnClickSound, GetCancellationTokenOnDestroy(), 1.0f);
  auto jump = engine::DelayTimer(1000);
  co_await jump;
  // The timer knows nothing of the car: it may be gone by now.
  if (const auto animator = _animator.Lock(); animator && !IsDestroyRequested()) animator->Play("Empty");
  // Awaited last, so that a horn longer than a second does not hold up the return to \"Empty\".
  co_await sound;
}

namespace {
const engine::ComponentRegistration<CarMovingStatic> registration("CarMovingStatic",
                                                                  {engine::Field("OnClickSound",
                                                                                 &CarMovingStatic::OnClickSound)});
}  // namespace

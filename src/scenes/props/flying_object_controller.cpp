/*
 * Plays Sound once at the start and again for each finished tap that began on the object. Such a
 * tap also calls MoveFaster on a RandomMovement of the same object, if there is one. PlaySound
 * serves both cases, with a token tied to the object's destruction.
 */
#include "src/scenes/props/flying_object_controller.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/movement/random_movement.hpp"

void FlyingObjectController::Start() { PlaySound().Forget(); }

void FlyingObjectController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &FlyingObjectController::TouchInspector_OnTouch);
}

void FlyingObjectController::OnDisable() { _onTouch.Reset(); }

engine::Task<> FlyingObjectController::PlaySound() {
  auto sound = _soundManager.PlayOnce(Sound, GetCancellationTokenOnDestroy(), 1.0f);
  co_await sound;
}

void FlyingObjectController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  // Swipes and the phases before Ended are dropped, so one touch gives one reaction.
  if (touchInfo.IsSwipe || touchInfo.Phase != engine::TouchPhase::Ended) return;
  const auto id = static_cast<std::int32_t>(transform()->GetInstanceID());
  // What counts is where the touch started, so an object that has flown from under the finger
  // meanwhile still reacts.
  if (std::find(touchInfo.StartInstancesIds.begin(), touchInfo.StartInstancesIds.end(), id) ==
      touchInfo.StartInstancesIds.end())
    return;
  SoundAndFaster().Forget();
}

engine::Task<> FlyingObjectController::SoundAndFaster() {
  auto sound = PlaySound();
  // Looked up at each tap; an object without a RandomMovement gains no speed.
  if (const auto movement = GetComponent<RandomMovement>()) {
    movement->MoveFaster();
    co_await sound;
  }
}

namespace {
const engine::ComponentRegistration<FlyingObjectController> registration(
    "FlyingObjectController", {engine::Field("Sound", &FlyingObjectController::Sound)});
}  // namespace

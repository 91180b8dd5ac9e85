/*
 * Runs a car's cycle of driving, stopping on a tap and starting again. StopEngineAndBeep sets a
 * countdown, Update counts it down, and StartEngine clears it and restores Speed after a warm-up.
 * SetSpeed is the one path to the tyres here, so _currentSpeed follows the last value sent.
 */
#include "src/scenes/vehicles/vehicle_controller.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/time/time.hpp"
#include "src/core/async/uni_task_helper.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/scenes/vehicles/wheel_motors.hpp"

namespace {
constexpr float kStopSeconds = 10.0f;
constexpr int kEngineStartMs = 500;
constexpr float kEngineStartVolume = 0.1f;
}  // namespace

void VehicleController::Start() { SetSpeed(Speed); }

void VehicleController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &VehicleController::TouchInspector_OnTouch);
}

void VehicleController::OnDisable() { _onTouch.Reset(); }

void VehicleController::SetSpeed(float speed) {
  _currentSpeed = speed;
  wheel_motors::DriveAll(Tires, speed);
}

engine::Task<> VehicleController::PlayBeepSound() {
  return _soundManager.PlayOnce(BeepSound, gameObject()->GetCancellationTokenOnDestroy(), 1.0f);
}

// A tap on a car already waiting beeps again and puts the countdown back to the full 10 s.
void VehicleController::StopEngineAndBeep() {
  SetSpeed(0);
  PlayBeepSound().Forget();
  _stopTimerInSec = kStopSeconds;
  // Tells a StartEngine still in its warm-up that its start is out of date.
  ++_stops;
}

engine::Task<> VehicleController::StartEngine() {
  // Must be cleared before the wait, or Update would call StartEngine again in each frame of it.
  // IsStopped is therefore already false during the warm-up, while the wheels still stand.
  _stopTimerInSec.reset();
  // If this is 1 and a tap in the warm-up raises _stops to 2, the speed stays 0 and the new
  // countdown leads to the next start.
  const int stopsBefore = _stops;
  // The token is a local, so that after the wait the check for destruction needs no member of the
  // car.
  const auto destroyed = gameObject()->GetCancellationTokenOnDestroy();
  _soundManager.PlayOnce(StartEngineSound, destroyed, kEngineStartVolume).Forget();
  auto warmUp = UniTaskHelper::DelaySmart(kEngineStartMs, destroyed);
  co_await warmUp;
  if (destroyed.IsCancellationRequested()) co_return;
  // A tap during the warm-up stopped the car again: that stop holds.
  if (_stops == stopsBefore) SetSpeed(Speed);
}

void VehicleController::Update() {
  if (!_stopTimerInSec) return;
  *_stopTimerInSec -= engine::Time::DeltaTime();
  if (*_stopTimerInSec < 0) StartEngine().Forget();
}

void VehicleController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.Phase != engine::TouchPhase::Ended || touchInfo.IsSwipe) return;
  const auto own = static_cast<std::int32_t>(transform()->GetInstanceID());
  // The end list counts, not the start list: the finger must lift over the car's own transform,
  // and a hit on a child alone is not enough.
  if (std::find(touchInfo.EndInstancesIds.begin(), touchInfo.EndInstancesIds.end(), own) ==
      touchInfo.EndInstancesIds.end())
    return;
  // With DoNotStopOnClick the car only honks; neither its speed nor a running countdown changes.
  if (DoNotStopOnClick)
    PlayBeepSound().Forget();
  else
    StopEngineAndBeep();
}

void VehicleController::OnBecameVisible() {
  if (PlaySoundOnEnter) PlayBeepSound().Forget();
}

namespace {
const engine::ComponentRegistration<VehicleController> registration(
    "VehicleController", {
                             engine::Field("BeepSound", &VehicleController::BeepSound),
                             engine::Field("StartEngineSound", &VehicleController::StartEngineSound),
                             engine::Field("Speed", &VehicleController::Speed),
                             engine::Field("Tires", &VehicleController::Tires),
                             engine::Field("PlaySoundOnEnter", &VehicleController::PlaySoundOnEnter),
                             engine::Field("DoNotStopOnClick", &VehicleController::DoNotStopOnClick),
                         });
}  // namespace

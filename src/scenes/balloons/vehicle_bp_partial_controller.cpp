/*
 * Runs a vehicle through two timed waits: Start launches the coroutine, which raises the speed
 * after the first and destroys the object after the second.
 */
#include "src/scenes/balloons/vehicle_bp_partial_controller.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "src/core/util/scene_data.hpp"

namespace {
constexpr int kOwnSpeedMs = 15000;
constexpr float kLeavingSpeed = 400;
constexpr int kLeavingMs = 5000;
}  // namespace

void VehicleBPPartialController::Start() {
  // Fetched before the coroutine starts, which needs it after its first wait.
  _vehicleController = GetComponent<VehicleController>();
  SpeedUpAndDismissAfterDelay().Forget();
}

engine::Task<> VehicleBPPartialController::SpeedUpAndDismissAfterDelay() {
  auto driving = engine::DelayTimer(kOwnSpeedMs);
  co_await driving;
  // Gone with its scene meanwhile.
  if (IsDestroyRequested()) co_return;
  SceneData::Require(_vehicleController, *this, "VehicleController")->SetSpeed(kLeavingSpeed);
  auto leaving = engine::DelayTimer(kLeavingMs);
  co_await leaving;
  // The object can also go during the second wait, so the test is repeated.
  if (!IsDestroyRequested()) engine::Destroy(gameObject());
}

namespace {
const engine::ComponentRegistration<VehicleBPPartialController> registration("VehicleBPPartialController");
}  // namespace

/*
 * Start finds the component named by ControllerType, and HoldOff disables it, waits DisableForMSec
 * and enables it again.
 */
#include "src/core/components/main_controller_temporary_disable.hpp"

#include <memory>

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"

void MainControllerTemporaryDisable::Start() {
  // When nothing suitable is found, the reference stays empty and HoldOff only waits.
  auto found = gameObject()->GetComponent(ControllerType);
  // A transform cannot be switched off.
  if (found && !std::dynamic_pointer_cast<engine::Transform>(found)) _mainController = found;
  HoldOff().Forget();
}

engine::Task<> MainControllerTemporaryDisable::HoldOff() {
  if (const auto controller = _mainController.Lock()) controller->SetEnabled(false);
  auto delay = engine::DelayTimer(DisableForMSec);
  co_await delay;
  // Locked afresh, since the component may have been destroyed during the wait. It ends up enabled
  // even if it was already disabled before the hold.
  if (const auto controller = _mainController.Lock()) controller->SetEnabled(true);
}

namespace {
const engine::ComponentRegistration<MainControllerTemporaryDisable> registration(
    "MainControllerTemporaryDisable",
    {engine::Field("ControllerType", &MainControllerTemporaryDisable::ControllerType),
     engine::Field("DisableForMSec", &MainControllerTemporaryDisable::DisableForMSec)});
}  // namespace

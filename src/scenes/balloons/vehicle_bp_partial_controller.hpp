#pragma once
#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "src/scenes/vehicles/vehicle_controller.hpp"

// A dispatched vehicle's lifetime: 15 s at its own speed, 5 s faster, then gone.
class VehicleBPPartialController : public engine::Component {
 public:
  engine::Task<> SpeedUpAndDismissAfterDelay();

  void Start() override;

 private:
  engine::Ref<VehicleController> _vehicleController;
};

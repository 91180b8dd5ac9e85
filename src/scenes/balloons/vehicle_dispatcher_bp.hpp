#pragma once
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "src/scenes/balloons/vehicle_bp.hpp"
#include "src/scenes/vehicles/vehicle_controller.hpp"

// Sends the pictured vehicle across, one at a time: while one is on its way, another vehicle
// picture only honks.
class VehicleDispatcherBP : public engine::Component {
 public:
  std::vector<VehicleBP> Vehicles;
  engine::Ref<VehicleController> Dispached;

  engine::Task<> Dispatch(std::string imageName);
};

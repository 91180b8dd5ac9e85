/*
 * Turns the command into JSON, naming the vehicle by its owner's path, or by an empty string when
 * either is gone.
 */
#include "src/scenes/vehicles/change_vehicle_big_cmd.hpp"

#include "engine/core/game_object.hpp"
#include "src/scenes/vehicles/vehicle_big_controller.hpp"

nlohmann::json ChangeVehicleBigCmd::Fields() const {
  const auto vehicle = Vehicle.Lock();
  const auto owner = vehicle ? vehicle->OwnerOrNull() : nullptr;
  return {{"FromRight", FromRight}, {"Vehicle", owner ? owner->Path() : ""}};
}

/*
 * Sequences the trips of one big vehicle, out and back in, from swipe commands and frame updates.
 * The command handler starts the way out and notes the side in _comeBackFrom; Update waits for
 * IsMoving to drop and then starts the return.
 */
#include "src/scenes/vehicles/vehicle_big_driver.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/scenes/vehicles/vehicle_big_controller.hpp"

void VehicleBigDriver::Start() {
  _eventAggregator = &Events::EventAggregator::Instance();
  _eventAggregator->SubscribeEvent(this);
  if (const auto vehicle = Vehicle.Lock()) vehicle->StartMoveInFromLeft();
}

void VehicleBigDriver::OnDestroy() {
  // The pointer is still null if the object goes before Start has run.
  if (_eventAggregator) _eventAggregator->UnsubscribeEvent(this);
}

void VehicleBigDriver::OnEventHandler(const ChangeVehicleBigCmd& command) {
  const auto vehicle = Vehicle.Lock();
  // One trip at a time: a swipe while it drives changes nothing.
  if (!vehicle || command.Vehicle.Lock() != vehicle || vehicle->IsMoving || _comeBackFrom) return;
  if (command.FromRight) {
    // The vehicle has to survive this trip, because the same one comes back.
    vehicle->StartMoveOutLeft(/*destroyAfter=*/false);
    _comeBackFrom = Side::Left;
  } else {
    vehicle->StartMoveOutRight(/*destroyAfter=*/false);
    _comeBackFrom = Side::Right;
  }
}

void VehicleBigDriver::Update() {
  const auto vehicle = Vehicle.Lock();
  // While the way out lasts IsMoving is true; once it drops, the vehicle stands off at its side
  // and can return.
  if (!_comeBackFrom || !vehicle || vehicle->IsMoving) return;
  if (*_comeBackFrom == Side::Left)
    vehicle->StartMoveInFromLeft();
  else
    vehicle->StartMoveInFromRight();
  // Cleared so that the end of the way in does not start yet another trip.
  _comeBackFrom.reset();
}

namespace {
const engine::ComponentRegistration<VehicleBigDriver> registration("VehicleBigDriver",
                                                                   {engine::Field("Vehicle",
                                                                                  &VehicleBigDriver::Vehicle)});
}  // namespace

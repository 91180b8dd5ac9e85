/*
 * Looks a picture name up in the vehicle rows and either spawns a copy of that row's object or,
 * while Dispached still locks, only sounds a beep. Dispached is the state that links one call to
 * the next: each spawn sets it and the next call tests it.
 */
#include "src/scenes/balloons/vehicle_dispatcher_bp.hpp"

#include <algorithm>

#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "src/core/util/scene_data.hpp"

namespace {
const engine::Vector3 kEntersAt{0, 10, 0};

std::shared_ptr<VehicleController> ControllerOf(const engine::GameObject& vehicle, const engine::Component& owner) {
  auto controller = vehicle.GetComponent<VehicleController>();
  if (!controller)
    throw MissingComponentError(SceneData::Describe(owner) + ": the vehicle '" + vehicle.Name() +
                                "' has no VehicleController");
  return controller;
}
}  // namespace

engine::Task<> VehicleDispatcherBP::Dispatch(std::string imageName) {
  const auto row = std::find_if(Vehicles.begin(), Vehicles.end(),
                                [&imageName](const VehicleBP& v) { return v.ImageName == imageName; });
  // An unknown name or a row without an object ends the call silently, without a beep.
  if (row == Vehicles.end() || !row->GameObj) co_return;
  if (Dispached.Lock()) {
    // The beep comes from the row's own object, not from the vehicle under way, so that object
    // needs a VehicleController too.
    auto beep = ControllerOf(*row->GameObj, *this)->PlayBeepSound();
    co_await beep;
    co_return;
  }
  const auto copy = engine::Instantiate(row->GameObj, kEntersAt, engine::Quaternion::Identity(), transform());
  Dispached = ControllerOf(*copy, *this);
}

namespace {
using D = VehicleDispatcherBP;
const engine::ComponentRegistration<D> registration("VehicleDispatcherBP",
                                                    {
                                                        engine::Field("Vehicles", &D::Vehicles),
                                                        engine::Field("Dispached", &D::Dispached),
                                                    });
}  // namespace

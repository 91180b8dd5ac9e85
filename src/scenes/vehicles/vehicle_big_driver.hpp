#pragma once
#include <optional>

#include "engine/core/component.hpp"
#include "src/core/events/subscriber.hpp"
#include "src/scenes/vehicles/change_vehicle_big_cmd.hpp"

namespace Events {
class EventAggregator;
}
class VehicleBigController;

// The road's director for its big vehicle: drives it in when the scene starts, and after a
// long swipe sends it out the way the finger went and brings it back from that side.
class VehicleBigDriver : public engine::Component, public Events::ISubscriber<ChangeVehicleBigCmd> {
 public:
  engine::Ref<VehicleBigController> Vehicle;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnEventHandler(const ChangeVehicleBigCmd& command) override;

 private:
  enum class Side { Left, Right };
  std::optional<Side> _comeBackFrom;
  Events::EventAggregator* _eventAggregator = nullptr;
};

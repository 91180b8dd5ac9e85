#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/object.hpp"

class VehicleBigController;

// A long sideways swipe over a big vehicle, as the bus carries it.
class ChangeVehicleBigCmd {
 public:
  static constexpr std::string_view TypeName = "ChangeVehicleBigCmd";
  ChangeVehicleBigCmd(bool fromRight, engine::Ref<VehicleBigController> vehicle)
      : FromRight(fromRight), Vehicle(std::move(vehicle)) {}
  // The swipe went to the left.
  const bool FromRight;
  const engine::Ref<VehicleBigController> Vehicle;
  nlohmann::json Fields() const;
};

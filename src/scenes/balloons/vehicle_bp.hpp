#pragma once
#include <memory>
#include <string>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"

// A vehicle template and the picture that sends it.
struct VehicleBP {
  std::shared_ptr<engine::GameObject> GameObj;
  std::string ImageName;
};

template <>
struct engine::StructFields<VehicleBP> {
  static const std::vector<StructField<VehicleBP>>& Get();
};

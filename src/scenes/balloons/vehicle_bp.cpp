/*
 * Pairs both VehicleBP members with text names, in a table built on the first call and kept.
 */
#include "src/scenes/balloons/vehicle_bp.hpp"

const std::vector<engine::StructField<VehicleBP>>& engine::StructFields<VehicleBP>::Get() {
  static const std::vector<StructField<VehicleBP>> fields{MakeStructField("GameObj", &VehicleBP::GameObj),
                                                          MakeStructField("ImageName", &VehicleBP::ImageName)};
  return fields;
}

#pragma once
#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"

// The box a spawner places its copies in, read from scene files as {"center": [x, y, z],
// "extents": [x, y, z]} (extents are half the size).
template <>
struct engine::StructFields<engine::Bounds> {
  static const std::vector<engine::StructField<engine::Bounds>>& Get() {
    static const std::vector<engine::StructField<engine::Bounds>> fields{
        engine::MakeStructField("center", &engine::Bounds::center),
        engine::MakeStructField("extents", &engine::Bounds::extents)};
    return fields;
  }
};

// A point drawn with the engine's random floats between the box's minimum and maximum on each axis.
engine::Vector3 RandomPointIn(const engine::Bounds& box);

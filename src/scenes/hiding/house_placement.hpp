#pragma once
#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"

// Where a house's tap zoom aims and where its hints stand, for an animal in its window or its
// door, as offsets from the house's position. A house's scene data fits them to its picture.
struct HousePlacement {
  engine::Vector2 Correction;
  float ZoomValue = 4;
  engine::Vector3 Notes;
  engine::Vector3 QuestionMark;
};

template <>
struct engine::StructFields<HousePlacement> {
  static const std::vector<StructField<HousePlacement>>& Get();
};

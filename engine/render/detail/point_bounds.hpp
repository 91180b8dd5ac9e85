#pragma once
#include <span>

#include "engine/core/math.hpp"

namespace engine {

// The smallest box around the points; a zero box at the origin when there are none.
Bounds BoundsOfPoints(std::span<const Vector3> points);

}  // namespace engine

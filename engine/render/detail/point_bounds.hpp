#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <span>

#include "engine/core/math.hpp"

namespace engine {

// The smallest box around the points; a zero box at the origin when there are none.
Bounds BoundsOfPoints(std::span<const Vector3> points);

}  // namespace engine

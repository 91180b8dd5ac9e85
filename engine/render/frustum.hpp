#pragma once
#include <array>

#include "engine/core/math.hpp"

namespace engine {

// A plane whose normal points into the half-space it keeps: distance = dot(normal, p) + distance.
struct Plane {
  Vector3 normal;
  float distance = 0;
  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
};

// Left, right, bottom, top, near, far.
using FrustumPlanes = std::array<Plane, 6>;

// True when the box is at least partly inside every plane.
bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);

}  // namespace engine

#include "engine/render/frustum.hpp"

namespace engine {

bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds) {
  for (const Plane& plane : planes) {
    // The box corner furthest along the normal; if even that is outside, the box is.
    const Vector3 e = bounds.extents;
    const Vector3 n = plane.normal;
    const float reach = std::fabs(n.x) * e.x + std::fabs(n.y) * e.y + std::fabs(n.z) * e.z;
    if (plane.GetDistanceToPoint(bounds.center) + reach < 0) return false;
  }
  return true;
}

}  // namespace engine

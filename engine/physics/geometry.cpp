#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/physics/detail/world.hpp"

namespace engine::physics_detail {

bool Affine2::NearlyEquals(const Affine2& o) const {
  constexpr float kEps = 1e-5f;
  return std::fabs(a - o.a) < kEps && std::fabs(b - o.b) < kEps && std::fabs(c - o.c) < kEps &&
         std::fabs(d - o.d) < kEps && std::fabs(tx - o.tx) < kEps && std::fabs(ty - o.ty) < kEps;
}

Affine2 Affine2::OfTransform(const Transform& t) {
  const auto& m = t.LocalToWorldMatrix().m;
  return {m[0], m[1], m[4], m[5], m[12], m[13]};
}

Pose Pose::OfTransform(const Transform& t) {
  // The angle comes from the rotation alone, so a mirrored (negative scale) object keeps
  // the angle a script gave it and the mirroring stays in the shapes.
  const Vector3 x = t.Rotation() * Vector3{1, 0, 0};
  const Vector3 p = t.Position();
  return {{p.x, p.y}, std::atan2(x.y, x.x)};
}

Affine2 Pose::Inverse() const {
  const float c = std::cos(angle), s = std::sin(angle);
  // R^T * (p - position)
  return {c, -s, s, c, -(c * position.x + s * position.y), -(-s * position.x + c * position.y)};
}

}  // namespace engine::physics_detail

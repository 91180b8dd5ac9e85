#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_SOFTBODY
#error "engine/softbody/detail/ is private to engine_softbody: include its public headers (engine/softbody/*.hpp)"
#endif
// The geometry of a jelly: its rest layout, its texture mapping and the plane map that brings
// world points back into the owner's space. Pure functions, no scene access.
#include <optional>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {
class Sprite;
}

namespace engine::softbody_detail {

// Where the points sit at rest, in the owner's local space.
struct RestShape {
  Vector2 centre;
  std::vector<Vector2> ring;  // counter-clockwise, the first one right of the centre
};

// With a sprite: the ellipse inscribed in its picture, so every vertex samples the picture.
// Without one: a circle of `radius` around the local origin.
RestShape MakeRestShape(const Sprite* sprite, int ringCount, float radius);

// One uv per vertex: the centre first, then the ring. v counts up from the texture's bottom.
std::vector<Vector2> SpriteUvs(const Sprite* sprite, const RestShape& shape);

// A fan from vertex 0 (the centre) over the ring vertices 1..ringCount.
std::vector<int> FanTriangles(int ringCount);

// World points of the xy plane back into a transform's local space. A transform flattened in
// z (scale z = 0, as clouds are) still maps the plane, so this never inverts the whole 4x4.
class PlaneMap {
 public:
  // None when the plane collapses (a zero x or y scale).
  static std::optional<PlaneMap> Of(const Matrix4x4& localToWorld);
  Vector2 ToLocal(Vector2 world) const;

 private:
  float _a = 1, _b = 0, _c = 0, _d = 1, _tx = 0, _ty = 0;
  float _inverseDeterminant = 1;
};

}  // namespace engine::softbody_detail

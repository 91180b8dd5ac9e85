#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class Collider2D;

// Queries and settings of the main world of every loaded scene.
class Physics2D {
 public:
  // Default (0, -9.81); applies to every world.
  static Vector2 Gravity();
  static void SetGravity(Vector2 gravity);

  // Every enabled collider under the point, triggers included, soft-body points never.
  // Order: nearer the camera first (smaller world z of the collider's object); at equal z
  // the newer collider (higher instance id) first.
  static std::vector<std::shared_ptr<Collider2D>> OverlapPointAll(Vector2 worldPoint);
};

}  // namespace engine

/*
 * Picks a random point in a box, drawing x, y and z separately and in that order from the engine's
 * generator.
 */
#include "src/core/spawners/dispatch_bounds.hpp"

#include "engine/core/random.hpp"

engine::Vector3 RandomPointIn(const engine::Bounds& box) {
  const auto min = box.Min();
  const auto max = box.Max();
  const float x = engine::Random::Range(min.x, max.x);
  const float y = engine::Random::Range(min.y, max.y);
  const float z = engine::Random::Range(min.z, max.z);
  return {x, y, z};
}

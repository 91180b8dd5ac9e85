/*
 * Writes a burst out as JSON, its position as an array.
 */
#include "src/scenes/balloons/balloon_popped.hpp"

nlohmann::json BalloonPopped::Fields() const {
  return {{"ImageName", ImageName}, {"Position", {Position.x, Position.y, Position.z}}};
}

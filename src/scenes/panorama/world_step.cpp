/*
 * Combines drift and finger offset into one step, withheld when the world is missing or either
 * switch is off.
 */
#include "src/scenes/panorama/world_step.hpp"

#include "engine/time/time.hpp"
#include "src/scenes/panorama/global_movement_and_zoom.hpp"

std::optional<float> WorldStepThisFrame(const GlobalMovementAndZoom* world, bool ownSwitch) {
  if (!world || !world->IsOn() || !ownSwitch) return std::nullopt;
  return engine::Time::DeltaTime() * (world->xVelocity * -16) - world->Offset;
}

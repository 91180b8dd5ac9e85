/*
 * Answers what handlers ask of a gesture record: where it lies in the world and whether it was a
 * tap.
 */
#include "src/core/input/touch_info.hpp"

#include <algorithm>

#include "engine/render/camera.hpp"

namespace {

engine::Vector3 ToWorld(engine::Vector3 screen) {
  const auto camera = engine::Camera::Main();
  return camera ? camera->ScreenToWorldPoint(screen) : engine::Vector3{};
}

}  // namespace

engine::Vector3 TouchInfo::StartPositionWorldPoint() const { return ToWorld(StartPosition); }

engine::Vector3 TouchInfo::EndPositionWorldPoint() const { return ToWorld(EndPosition); }

bool TouchInfo::WasOnlyClicked(const engine::Transform& transformWitchWasClicked) const {
  if (Phase != engine::TouchPhase::Ended || IsSwipe) return false;
  // Hit lists hold ids cut to 32 bits, so this id gets the same cast before comparing.
  const auto id = static_cast<std::int32_t>(transformWitchWasClicked.GetInstanceID());
  // Only the starting hits count: a finger that drifts off the object without swiping still taps
  // it.
  return std::find(StartInstancesIds.begin(), StartInstancesIds.end(), id) != StartInstancesIds.end();
}

#pragma once
#include <functional>

#include "engine/async/routine.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

// The glide of the main camera to a point and an orthographic size. Stateless: each call
// starts its own routine on the calling component, which ends with that component's object.
class CameraSmoothZoom {
 public:
  // Blends position and size by t += deltaTime / timeInSec each frame and ends at the first
  // t >= 0.95, without a final snap: the camera stops close to, not on, the target. The
  // camera's own z is kept.
  static engine::Routine MoveToPositionAndZoom(engine::Component& owner, engine::Vector3 position, float zoomValue,
                                               float timeInSec, std::function<void()> callback = {});
  // The same move back to (0, 0).
  static engine::Routine Reset(engine::Component& owner, float zoomValue, float timeInSec,
                               std::function<void()> callback = {});
};

#pragma once
#include <algorithm>

#include "engine/core/transform.hpp"
#include "src/core/input/touch_info.hpp"

// The critters answer a finger as it lands, before any gesture is known to be a swipe.
inline bool BeganOn(const TouchInfo& touchInfo, const engine::Transform& transform) {
  if (touchInfo.Phase != engine::TouchPhase::Began || touchInfo.IsSwipe) return false;
  const auto id = static_cast<std::int32_t>(transform.GetInstanceID());
  const auto& hits = touchInfo.StartInstancesIds;
  return std::find(hits.begin(), hits.end(), id) != hits.end();
}

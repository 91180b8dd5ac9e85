#include "engine/render/detail/sdl/zoom_steps.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

float ZoomSteps::Next(float scale) {
  const bool zooming = _seen && scale != _lastScale && scale != 0;
  _seen = true;
  _lastScale = scale;
  _justSettled = _zoomed && !zooming;
  _zoomed = zooming;
  if (!zooming) return 1;
  const float size = std::fabs(scale);
  // A scale a hair above a step keeps that step rather than the one below.
  const float step = std::exp2(std::floor(std::log2(size) * kStepsPerDoubling + 1e-3f) / kStepsPerDoubling);
  return std::max(1.0f, size / step);
}

}  // namespace engine::sdl

#pragma once
#include "engine/core/component.hpp"

// Where the copies of a scenery template stand on the strip.
class BackgroundPosition : public engine::Component {
 public:
  float InitialPositionY = 0;  // before the upward jitter
  float InitialPositionZ = 0;
  float MinimalDistance = 0;  // to the next slot on the right
  float MaxYTranslation = 0;  // largest upward jitter
};

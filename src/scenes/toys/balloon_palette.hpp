#pragma once
#include "engine/core/math.hpp"

// The body colours of the balloons: four rows, and red for every index past them.
class BalloonPalette {
 public:
  static engine::Color ColorOf(int index);
  // With a new generator from [0, 5): the fifth draw falls back to red, so red comes up twice as
  // often as each other colour.
  static int DrawIndex();
};

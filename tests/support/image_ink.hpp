#pragma once
#include "engine/render/image.hpp"

namespace testing_support {

// Where the ink of a picture lies across its width, 0 (left) to 1 (right); -1 when blank.
inline float InkCentre(const engine::Image& image) {
  double sum = 0, weight = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const float a = image.PixelAt(x, y).a;
      sum += a * x;
      weight += a;
    }
  return weight > 0 ? static_cast<float>(sum / weight / image.Width()) : -1.0f;
}

}  // namespace testing_support

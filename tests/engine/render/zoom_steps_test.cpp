// While the camera zooms the view is drawn at steps of a fixed ladder and stretched to the
// camera's scale; at rest it is drawn as it is.
#include "engine/render/detail/sdl/zoom_steps.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using engine::sdl::ZoomSteps;

TEST(ZoomStepsTest, AZoomIsDrawnAtStepsThatComeBackInEveryZoomAndARestingViewAsItIs) {
  const float maxStretch = std::exp2(1.0f / ZoomSteps::kStepsPerDoubling);
  ZoomSteps steps;
  EXPECT_EQ(steps.Next(72), 1) << "the first frame";
  EXPECT_EQ(steps.Next(72), 1) << "at rest";
  // Two zooms in and out along slightly different paths (an eased glide stops near, not on,
  // its target) use the same steps.
  std::set<float> drawnAt[2];
  for (int zoom = 0; zoom < 2; ++zoom) {
    for (int frame = 1; frame <= 60; ++frame) {
      const float t = static_cast<float>(frame) / 60;
      const float scale = 72.0f + (48.0f + static_cast<float>(zoom) * 0.37f) * std::sin(t * 3.14159f);
      const float stretch = steps.Next(scale);
      ASSERT_GE(stretch, 1);
      ASSERT_LT(stretch, maxStretch * 1.0001f);
      const float step = scale / stretch;
      ASSERT_NEAR(std::log2(step) * ZoomSteps::kStepsPerDoubling,
                  std::round(std::log2(step) * ZoomSteps::kStepsPerDoubling), 1e-3)
          << "not a step of the ladder";
      drawnAt[zoom].insert(std::round(step * 1000));
    }
  }
  EXPECT_EQ(drawnAt[0], drawnAt[1]);
  EXPECT_LE(drawnAt[0].size(), 8u) << "a zoom of 72 to 120 pixels a unit takes a handful of steps";
  steps.Next(90);
  EXPECT_FALSE(steps.JustSettled());
  EXPECT_EQ(steps.Next(90), 1) << "at rest again";
  EXPECT_TRUE(steps.JustSettled()) << "the first frame at rest";
  steps.Next(90);
  EXPECT_FALSE(steps.JustSettled());
  // Mirrored cameras have negative scales.
  EXPECT_GT(steps.Next(-100), 1);
}

}  // namespace

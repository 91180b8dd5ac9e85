#include "engine/time/frame_pacer.hpp"

#include <gtest/gtest.h>

namespace {

using engine::FramePacer;

constexpr double kQuickFrame = 0.002;

TEST(FramePacerTest, AStillPictureRestsUntilInputAndAnyDrawnFrameWakesIt) {
  FramePacer pacer;
  // Drawing: 60 frames a second, no waiting for events.
  for (int i = 0; i < 100; ++i) {
    const auto rest = pacer.AfterFrame(true, kQuickFrame);
    ASSERT_NEAR(rest.sleepSeconds, FramePacer::kFrameSeconds - kQuickFrame, 1e-9);
    ASSERT_EQ(rest.waitEventSeconds, 0);
  }
  // Still for a moment: not resting yet, so an animation that pauses briefly keeps its pace.
  for (int i = 1; i < FramePacer::kStillFramesBeforeResting; ++i)
    ASSERT_EQ(pacer.AfterFrame(false, kQuickFrame).waitEventSeconds, 0) << "still frame " << i;
  // Then it rests: a frame's sleep, then a wait for an event until the resting frame is over.
  const auto resting = pacer.AfterFrame(false, kQuickFrame);
  EXPECT_TRUE(pacer.Resting());
  EXPECT_NEAR(kQuickFrame + resting.sleepSeconds + resting.waitEventSeconds, FramePacer::kRestingFrameSeconds, 1e-9);
  EXPECT_NEAR(resting.sleepSeconds, FramePacer::kFrameSeconds - kQuickFrame, 1e-9);
  // One drawn frame (a touch answered, a timer's animation) brings back the full rate.
  EXPECT_EQ(pacer.AfterFrame(true, kQuickFrame).waitEventSeconds, 0);
  EXPECT_FALSE(pacer.Resting());
}

TEST(FramePacerTest, ASlowFrameIsNotMadeLongerStill) {
  FramePacer pacer;
  EXPECT_EQ(pacer.AfterFrame(true, 0.05).sleepSeconds, 0);
  for (int i = 0; i < FramePacer::kStillFramesBeforeResting; ++i) pacer.AfterFrame(false, kQuickFrame);
  const auto slow = pacer.AfterFrame(false, 0.3);
  EXPECT_EQ(slow.sleepSeconds, 0);
  EXPECT_EQ(slow.waitEventSeconds, 0);
  const auto middling = pacer.AfterFrame(false, 0.04);
  EXPECT_EQ(middling.sleepSeconds, 0);
  EXPECT_NEAR(middling.waitEventSeconds, FramePacer::kRestingFrameSeconds - 0.04, 1e-9);
}

}  // namespace

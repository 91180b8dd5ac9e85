// The engine clock over frames longer than the longest the world may take in one step.
#include "engine/time/time.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Time;

// A stalled frame (a dragged window, a device that slept) moves the world by at most a third of
// a second, while the unscaled clock, which timers and the ends of sounds are measured on, keeps
// the real time.
TEST(TimeTest, OnlyTheScaledClockIsHeldToTheLongestFrame) {
  struct Case {
    float frameSeconds;
    float timeScale;
    float delta;  // scaled
  };
  const Case cases[] = {
      {1.0f, 1.0f, Time::kMaximumDeltaTime}, {1.0f, 0.5f, Time::kMaximumDeltaTime * 0.5f}, {0.1f, 2.0f, 0.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frameSeconds);
    Time::Reset(engine::ClockKind::Virtual, c.frameSeconds);
    Time::SetTimeScale(c.timeScale);
    for (int i = 0; i < 3; ++i) Time::BeginFrame();
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), c.frameSeconds);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), c.delta);
    EXPECT_NEAR(Time::UnscaledTimeSinceStart(), 3.0 * c.frameSeconds, 1e-5);
    EXPECT_NEAR(Time::TimeSinceStart(), 3.0 * c.delta, 1e-5);
  }
  Time::SetTimeScale(1);
  Time::Reset(engine::ClockKind::Virtual);
}

}  // namespace

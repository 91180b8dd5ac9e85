#pragma once
#include <gtest/gtest.h>

#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"
#include "engine/time/time.hpp"

namespace engine::test {

// Drives the asynchronous phases of the frame loop by hand on a virtual clock, and leaves
// the process-wide clock, scheduler and failure handlers clean for the next test.
class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(ClockKind::Virtual); }

  void TearDown() override {
    Scheduler::Current().Shutdown();
    EXPECT_EQ(Scheduler::Current().PendingCount(), 0u);
    UnobservedFailures::Reset();
    Time::Reset(ClockKind::Virtual);
  }

  // One frame in loop order: physics steps due, the per-frame phase, the end of frame.
  static void RunFrame() {
    Time::BeginFrame();
    while (Time::ConsumeFixedStep()) Scheduler::Current().RunPhysicsStepWaiters();
    Scheduler::Current().RunFramePhase();
    Scheduler::Current().RunEndOfFrame();
  }

  // Begins a frame, calls `start` where every-frame callbacks run, and finishes the frame.
  template <class Start>
  static auto InNewFrame(Start start) {
    Time::BeginFrame();
    while (Time::ConsumeFixedStep()) Scheduler::Current().RunPhysicsStepWaiters();
    auto started = start();
    Scheduler::Current().RunFramePhase();
    Scheduler::Current().RunEndOfFrame();
    return started;
  }

  static void RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
  }

  // Runs frames until `done` holds; returns how many it took, or -1 after `limit` frames.
  template <class Predicate>
  static int FramesUntil(Predicate done, int limit = 1000) {
    for (int frames = 1; frames <= limit; ++frames) {
      RunFrame();
      if (done()) return frames;
    }
    return -1;
  }
};

}  // namespace engine::test

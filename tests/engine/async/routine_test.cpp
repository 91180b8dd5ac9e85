#include "engine/async/routine.hpp"

#include <memory>
#include <stdexcept>

#include "frame_loop_fixture.hpp"

namespace engine::test {
namespace {

enum class Wait { NextFrame, FrameDelay, Timer, EndOfFrame, PhysicsStep, Task };

Task<> ThreeFrames() {
  for (int i = 0; i < 3; ++i) co_await NextFrame();
}

Routine Steps(Wait wait, int& steps, std::shared_ptr<int> life) {
  (void)life;
  for (;;) {
    ++steps;
    switch (wait) {
      case Wait::NextFrame:
        co_await NextFrame();
        break;
      case Wait::FrameDelay:
        co_await DelayFrame(60'000);
        break;
      case Wait::Timer:
        co_await DelayTimer(60'000);
        break;
      case Wait::EndOfFrame:
        co_await EndOfFrame();
        break;
      case Wait::PhysicsStep:
        co_await NextPhysicsStep();
        break;
      case Wait::Task:
        co_await ThreeFrames();
        break;
    }
  }
}

using RoutineTest = FrameLoopTest;

TEST_F(RoutineTest, StoppedRoutineNeverGoesPastItsWaitAndFreesItsFrame) {
  struct Case {
    const char* name;
    Wait wait;
    int framesToEnd;  // after Stop
  };
  const Case cases[] = {
      {"next frame", Wait::NextFrame, 1},
      {"long frame delay ends at the next test", Wait::FrameDelay, 1},
      {"long timer ends at the next test", Wait::Timer, 1},
      {"end of frame", Wait::EndOfFrame, 1},
      {"physics step", Wait::PhysicsStep, 1},
      {"awaited task runs out first", Wait::Task, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::Reset(ClockKind::Virtual);
    int steps = 0;
    auto life = std::make_shared<int>();
    const Routine routine = Steps(c.wait, steps, life);
    const std::weak_ptr<int> frameAlive = life;
    life.reset();
    EXPECT_EQ(steps, 1);
    RunFrame();
    routine.Stop();
    const int stepsAtStop = steps;
    EXPECT_TRUE(routine.IsRunning());
    EXPECT_EQ(FramesUntil([&] { return !routine.IsRunning(); }), c.framesToEnd);
    EXPECT_TRUE(frameAlive.expired());
    EXPECT_EQ(steps, stepsAtStop);
  }
}

Routine StopsItself(const Routine& self, int& steps) {
  ++steps;
  co_await NextFrame();
  ++steps;
  self.Stop();
  co_await NextFrame();
  ++steps;
}

TEST_F(RoutineTest, RoutineStoppedFromItsOwnBodyEndsAtItsNextWait) {
  int steps = 0;
  Routine routine;
  routine = StopsItself(routine, steps);
  RunFrame();
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(routine.IsRunning());
}

Routine Fails() {
  co_await NextFrame();
  throw std::runtime_error("routine failed");
}

Routine Finishes() { co_await NextFrame(); }

TEST_F(RoutineTest, FailureIsReportedButAStopOrAnEndIsNot) {
  int reported = 0;
  UnobservedFailures::AddHandler([&](std::exception_ptr) { ++reported; });
  Fails();
  Routine stopped = Fails();
  stopped.Stop();
  Routine finished = Finishes();
  RunFrames(2);
  EXPECT_EQ(reported, 1);
  EXPECT_FALSE(finished.IsRunning());
  finished.Stop();
}

class Scarecrow : public std::enable_shared_from_this<Scarecrow> {
 public:
  Routine Wave() {
    for (;;) co_await NextFrame();
  }
};

TEST_F(RoutineTest, MemberRoutineKeepsItsOwnerAliveUntilStopped) {
  auto scarecrow = std::make_shared<Scarecrow>();
  const std::weak_ptr<Scarecrow> watch = scarecrow;
  const Routine waving = scarecrow->Wave();
  scarecrow.reset();
  RunFrames(3);
  EXPECT_FALSE(watch.expired());
  waving.Stop();
  RunFrame();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace engine::test

#include "engine/platform/detail/main_thread.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"
#include "engine/time/time.hpp"

namespace engine {
namespace {

Task<void> RunLater(int delayMs, std::function<void()> work) {
  const auto startFrame = Time::FrameCount();
  auto delay = DelayTimer(delayMs);
  co_await delay;
  // A short delay may run out within the frame it began; the answer still comes later.
  if (Time::FrameCount() == startFrame) {
    auto frame = NextFrame();
    co_await frame;
  }
  work();
}

}  // namespace

void RunOnMainThreadLater(int delayMs, std::function<void()> work) { RunLater(delayMs, std::move(work)).Forget(); }

}  // namespace engine

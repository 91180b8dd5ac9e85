#pragma once
#include <coroutine>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/async/cancellation.hpp"
#include "engine/async/task.hpp"

namespace engine {

// How a cancelled wait ends: with OperationCanceledError, or quietly as if it had run out.
enum class OnCancel { Throw, Quiet };

namespace detail {

enum class WaitOutcome { Pending, Done, Cancelled, Shutdown };

enum class WaitKind { FrameDelay, Timer, NextFrame, EndOfFrame, PhysicsStep };

struct Waiter {
  WaitKind kind;
  std::coroutine_handle<> handle;
  WaitOutcome* outcome;
  CancellationToken token;
  std::int64_t registeredFrame = 0;
  double targetMs = 0.0;   // frame delay: summed frame time; timer: unscaled clock time
  double elapsedMs = 0.0;  // frame delay only
};

}  // namespace detail

// Resumes waiting sequences at their places in the frame loop. One per process; the frame
// loop calls the Run* operations in its phases.
class Scheduler {
 public:
  static Scheduler& Current();

  void Add(detail::Waiter waiter);
  bool IsShuttingDown() const { return _shuttingDown; }

  // Step 5 of a frame: frame delays are tested, next-frame waiters and due timers resume.
  void RunFramePhase();
  // After each physics step.
  void RunPhysicsStepWaiters();
  // Step 9 of a frame.
  void RunEndOfFrame();
  // Raises ShutdownError into every waiting sequence until none is left waiting.
  void Shutdown();

  std::size_t PendingCount() const;
  // Real seconds until the soonest waiter is due (0: next frame), or none waits on time.
  std::optional<double> SecondsUntilDue() const;

 private:
  static void Resume(detail::Waiter& waiter, detail::WaitOutcome outcome);

  std::vector<detail::Waiter> _frame;  // frame delays, timers and next-frame waiters
  std::vector<detail::Waiter> _endOfFrame;
  std::vector<detail::Waiter> _physics;
  bool _shuttingDown = false;
};

namespace detail {

struct WaitAwaiter {
  Waiter waiter;
  OnCancel onCancel = OnCancel::Throw;
  WaitOutcome outcome = WaitOutcome::Pending;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) {
    waiter.handle = h;
    waiter.outcome = &outcome;
    Scheduler::Current().Add(waiter);
  }
  void await_resume() const {
    if (outcome == WaitOutcome::Shutdown) throw ShutdownError();
    if (outcome == WaitOutcome::Cancelled && onCancel == OnCancel::Throw) throw OperationCanceledError();
  }
};

}  // namespace detail

// A frame-loop delay: tested once per frame in the per-frame phase, it completes at the
// first test at which the scaled frame time summed since it began reaches `ms`. The frame
// in which it begins does not count. A fired token ends it at the next test.
detail::WaitAwaiter DelayFrame(int ms, CancellationToken token = {}, OnCancel onCancel = OnCancel::Throw);
// A timer delay on the unscaled clock; resumes on the main thread in the per-frame phase and
// knows nothing of any owner's destruction.
detail::WaitAwaiter DelayTimer(int ms);
detail::WaitAwaiter NextFrame(CancellationToken token = {}, OnCancel onCancel = OnCancel::Throw);
detail::WaitAwaiter EndOfFrame();
detail::WaitAwaiter NextPhysicsStep();

}  // namespace engine

/*
 * Parks suspended coroutines in three lists and resumes them when the frame loop reaches the
 * matching phase. Awaiting one of the awaiters built at the end leads to Add, which picks the
 * list; the Run functions move that list aside, then resume what is due after writing its outcome.
 * Resumed code runs inside the pass and may call Add again, which is why the live lists are never
 * walked while resuming.
 */
#include "engine/async/scheduler.hpp"

#include <algorithm>

#include "engine/log/log.hpp"
#include "engine/time/time.hpp"

namespace engine {
namespace {

// Absorbs float rounding in summed frame times (60 frames of 1/60 s make 1000 ms).
constexpr double kEpsilonMs = 1e-3;

}  // namespace

Scheduler& Scheduler::Current() {
  static Scheduler scheduler;
  return scheduler;
}

void Scheduler::Add(detail::Waiter waiter) {
  // RunFramePhase compares this with the current frame, so a wait begun in a frame is not
  // completed by that same frame.
  waiter.registeredFrame = Time::FrameCount();
  if (_shuttingDown) {
    // Nothing resumes waiters once the loop is gone: end the sequence now.
    Resume(waiter, detail::WaitOutcome::Shutdown);
    return;
  }
  switch (waiter.kind) {
    case detail::WaitKind::EndOfFrame:
      _endOfFrame.push_back(waiter);
      break;
    case detail::WaitKind::PhysicsStep:
      _physics.push_back(waiter);
      break;
    case detail::WaitKind::Timer:
      // The target arrives as a delay and becomes an absolute clock time: 500 ms requested at 2.0
      // s is stored as 2500.
      waiter.targetMs = Time::UnscaledTimeSinceStart() * 1000.0 + waiter.targetMs;
      _frame.push_back(waiter);
      break;
    default:
      _frame.push_back(waiter);
      break;
  }
}

// The outcome lives in the awaiter inside the coroutine's frame. It must be written before
// resuming, because await_resume reads it at once and the frame may be gone when resume returns.
void Scheduler::Resume(detail::Waiter& waiter, detail::WaitOutcome outcome) {
  *waiter.outcome = outcome;
  waiter.handle.resume();
}

void Scheduler::RunFramePhase() {
  if (_frame.empty()) return;
  // Sequences resumed below may wait again; those waits land in the emptied _frame and are not
  // examined until the next pass.
  auto waiting = std::move(_frame);
  _frame.clear();
  const std::int64_t frame = Time::FrameCount();
  const double deltaMs = static_cast<double>(Time::DeltaTime()) * 1000.0;
  const double nowMs = Time::UnscaledTimeSinceStart() * 1000.0;
  std::vector<detail::Waiter> kept;
  kept.reserve(waiting.size());
  for (auto& w : waiting) {
    bool done = false;
    bool cancelled = w.token.IsCancellationRequested();
    if (!cancelled) {
      switch (w.kind) {
        case detail::WaitKind::FrameDelay:
          // A 100 ms delay begun in frame 10 with 40 ms frames sums 40, 80 and 120, so it
          // completes in frame 13.
          if (w.registeredFrame != frame) {
            w.elapsedMs += deltaMs;
            done = w.elapsedMs + kEpsilonMs >= w.targetMs;
          }
          break;
        case detail::WaitKind::NextFrame:
          done = w.registeredFrame != frame;
          break;
        case detail::WaitKind::Timer:
          done = nowMs + kEpsilonMs >= w.targetMs;
          break;
        default:
          break;
      }
    }
    // Cancellation wins over being due: a fired token skips the timing test altogether.
    if (cancelled)
      Resume(w, detail::WaitOutcome::Cancelled);
    else if (done)
      Resume(w, detail::WaitOutcome::Done);
    else
      kept.push_back(w);
  }
  // Waits added while resuming went to _frame; keep registration order.
  kept.insert(kept.end(), _frame.begin(), _frame.end());
  _frame = std::move(kept);
}

// End-of-frame and physics waiters make the answer 0 whatever the timers say. Otherwise the
// soonest frame waiter counts; an empty result means that nothing waits, or only frame delays
// under a stopped clock.
std::optional<double> Scheduler::SecondsUntilDue() const {
  if (!_endOfFrame.empty() || !_physics.empty()) return 0.0;
  std::optional<double> soonest;
  const auto due = [&soonest](double seconds) {
    soonest = std::min(soonest.value_or(seconds), std::max(0.0, seconds));
  };
  const double nowMs = Time::UnscaledTimeSinceStart() * 1000.0;
  const double scale = Time::TimeScale();
  for (const auto& w : _frame) {
    switch (w.kind) {
      // Scaled time left is converted to real time: 300 ms remaining at scale 0.5 is 0.6 s away.
      case detail::WaitKind::FrameDelay:
        // Frame delays count scaled time: a stopped clock brings them no nearer.
        if (scale > 0) due((w.targetMs - w.elapsedMs) / 1000.0 / scale);
        break;
      case detail::WaitKind::Timer:
        due((w.targetMs - nowMs) / 1000.0);
        break;
      default:
        due(0.0);
        break;
    }
  }
  return soonest;
}

// Tokens are not tested here, and each waiter ends as Done; a stopped Routine still unwinds
// because its awaiter checks the stop source on resumption. A sequence that waits for another step
// is queued for the next call.
void Scheduler::RunPhysicsStepWaiters() {
  if (_physics.empty()) return;
  auto waiting = std::move(_physics);
  _physics.clear();
  for (auto& w : waiting) Resume(w, detail::WaitOutcome::Done);
}

void Scheduler::RunEndOfFrame() {
  if (_endOfFrame.empty()) return;
  auto waiting = std::move(_endOfFrame);
  _endOfFrame.clear();
  for (auto& w : waiting) Resume(w, detail::WaitOutcome::Done);
}

void Scheduler::Shutdown() {
  // While this is set, Add ends new waits immediately instead of queueing them, so a sequence that
  // waits again during its unwinding gets the shutdown outcome too.
  _shuttingDown = true;
  for (int round = 0; round < 1000 && PendingCount() > 0; ++round) {
    std::vector<detail::Waiter> all;
    for (auto* list : {&_frame, &_endOfFrame, &_physics}) {
      all.insert(all.end(), list->begin(), list->end());
      list->clear();
    }
    for (auto& w : all) Resume(w, detail::WaitOutcome::Shutdown);
  }
  if (PendingCount() > 0) Log::Error("Scheduler: sequences still waiting after shutdown");
  _frame.clear();
  _endOfFrame.clear();
  _physics.clear();
  // The scheduler is a process-wide object, so lowering the flag lets later waits queue normally
  // again.
  _shuttingDown = false;
}

std::size_t Scheduler::PendingCount() const { return _frame.size() + _endOfFrame.size() + _physics.size(); }

detail::WaitAwaiter DelayFrame(int ms, CancellationToken token, OnCancel onCancel) {
  detail::WaitAwaiter a{{detail::WaitKind::FrameDelay, {}, nullptr, std::move(token)}, onCancel};
  a.waiter.targetMs = ms;
  return a;
}

detail::WaitAwaiter DelayTimer(int ms) {
  detail::WaitAwaiter a{{detail::WaitKind::Timer, {}, nullptr, {}}, OnCancel::Throw};
  a.waiter.targetMs = ms;
  return a;
}

detail::WaitAwaiter NextFrame(CancellationToken token, OnCancel onCancel) {
  return {{detail::WaitKind::NextFrame, {}, nullptr, std::move(token)}, onCancel};
}

detail::WaitAwaiter EndOfFrame() { return {{detail::WaitKind::EndOfFrame, {}, nullptr, {}}, OnCancel::Throw}; }

detail::WaitAwaiter NextPhysicsStep() { return {{detail::WaitKind::PhysicsStep, {}, nullptr, {}}, OnCancel::Throw}; }

}  // namespace engine

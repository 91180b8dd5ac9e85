#pragma once
#include <coroutine>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/cancellation.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"

namespace engine {

namespace detail {

struct RoutineState {
  CancellationTokenSource stop;
  bool running = true;
};

// Thrown into a stopped routine at its next resumption; the routine ends on it quietly.
struct RoutineStopped {};

template <class Awaitable>
auto AwaiterOf(Awaitable&& awaitable) {
  if constexpr (requires { std::forward<Awaitable>(awaitable).operator co_await(); }) {
    return std::forward<Awaitable>(awaitable).operator co_await();
  } else {
    return std::decay_t<Awaitable>(std::forward<Awaitable>(awaitable));
  }
}

template <class Inner>
struct StoppableAwaiter {
  Inner inner;
  const CancellationTokenSource* stop;

  bool await_ready() { return stop->IsCancellationRequested() || inner.await_ready(); }
  template <class Promise>
  auto await_suspend(std::coroutine_handle<Promise> h) {
    return inner.await_suspend(h);
  }
  decltype(auto) await_resume() {
    if (stop->IsCancellationRequested()) throw RoutineStopped{};
    return inner.await_resume();
  }
};

}  // namespace detail

// A step-by-step routine in the older engine style: it runs at once up to its first wait and
// goes on by itself. Stop() ends it at its next resumption, never past its current wait:
// frame-loop waits without a token of their own end at the next per-frame phase, other
// waits when they come due. The routine unwinds as if by an exception, so a catch (...) in
// its body swallows the stop. Copies of the handle share the routine.
class Routine {
 public:
  struct promise_type {
    std::shared_ptr<detail::RoutineState> state = std::make_shared<detail::RoutineState>();
    // A routine started by an engine object keeps that object alive until it ends.
    std::shared_ptr<const void> keepAlive;

    promise_type() = default;
    template <class Self, class... Args>
    explicit promise_type(Self& self, Args&...) {
      if constexpr (detail::SharedFromThis<Self>) keepAlive = self.weak_from_this().lock();
    }
    ~promise_type() { state->running = false; }

    Routine get_return_object() { return Routine(state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() noexcept;

    template <class Awaitable>
    auto await_transform(Awaitable&& awaitable) {
      auto inner = detail::AwaiterOf(std::forward<Awaitable>(awaitable));
      if constexpr (std::is_same_v<decltype(inner), detail::WaitAwaiter>) {
        if (!inner.waiter.token.CanBeCanceled()) inner.waiter.token = state->stop.Token();
      }
      return detail::StoppableAwaiter<decltype(inner)>{std::move(inner), &state->stop};
    }
  };

  Routine() = default;

  void Stop() const {
    if (_state) _state->stop.Cancel();
  }
  bool IsRunning() const { return _state && _state->running; }

 private:
  explicit Routine(std::shared_ptr<detail::RoutineState> state) : _state(std::move(state)) {}

  std::shared_ptr<detail::RoutineState> _state;
};

}  // namespace engine

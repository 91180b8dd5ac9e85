#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

// Raised into every sequence still waiting when the frame loop shuts down, so that each one
// unwinds and frees its frame. Never caught by handlers of cancellation.
class ShutdownError : public std::exception {
 public:
  const char* what() const noexcept override { return "The frame loop has shut down."; }
};

// Where failures of forgotten tasks go. The default writes them to the log as exceptions;
// cancellations and shutdowns are never reported.
class UnobservedFailures {
 public:
  using Handler = std::function<void(std::exception_ptr)>;
  static void Report(std::exception_ptr error);
  // Replaces every handler with the default one.
  static void Reset();
  // Adds a handler; once any is added, the default one is no longer used.
  static void AddHandler(Handler handler);
};

enum class Unobserved { Report, Drop };

namespace detail {

template <class T>
concept SharedFromThis = requires(T& t) {
  t.weak_from_this().lock();
};

struct PromiseBase {
  std::coroutine_handle<> continuation;
  std::exception_ptr error;
  bool detached = false;
  bool observed = false;
  // A sequence started by an engine object keeps that object alive until it ends.
  std::shared_ptr<const void> keepAlive;

  PromiseBase() = default;
  template <class Self, class... Args>
  explicit PromiseBase(Self& self, Args&...) {
    if constexpr (SharedFromThis<Self>) keepAlive = self.weak_from_this().lock();
  }

  std::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class Promise, Unobserved Policy>
struct FinalAwaiter {
  bool await_ready() noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;
    // Nobody awaits the ended sequence: let go of its owner now, not when its last handle
    // drops, or an owner that holds its own task would keep itself alive for ever. Dropped
    // last, since the owner's end may destroy this frame.
    const auto owner = std::move(p.keepAlive);
    if (p.detached) {
      if constexpr (Policy == Unobserved::Report) {
        if (p.error && !p.observed) UnobservedFailures::Report(p.error);
      }
      h.destroy();
    }
    return std::noop_coroutine();
  }
  void await_resume() noexcept {}
};

}  // namespace detail

template <class T, Unobserved Policy>
class BasicTask;

namespace detail {

template <class T, Unobserved Policy>
struct Promise : PromiseBase {
  using PromiseBase::PromiseBase;
  std::optional<T> value;
  BasicTask<T, Policy> get_return_object();
  FinalAwaiter<Promise, Policy> final_suspend() noexcept { return {}; }
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};

template <Unobserved Policy>
struct Promise<void, Policy> : PromiseBase {
  using PromiseBase::PromiseBase;
  BasicTask<void, Policy> get_return_object();
  FinalAwaiter<Promise, Policy> final_suspend() noexcept { return {}; }
  void return_void() {}
};

}  // namespace detail

// A sequence on C++20 coroutines. It starts running when called and runs synchronously up
// to its first wait. Await it, keep it and await later, or drop it (forget): a forgotten
// task runs on to its end and its failure goes to UnobservedFailures (Policy Report).
template <class T, Unobserved Policy>
class [[nodiscard("a dropped task is forgotten; call Forget() to say so")]] BasicTask {
 public:
  using promise_type = detail::Promise<T, Policy>;
  using Handle = std::coroutine_handle<promise_type>;

  BasicTask() = default;
  explicit BasicTask(Handle h) : _h(h) {}
  BasicTask(BasicTask && other) noexcept : _h(std::exchange(other._h, {})) {}
  BasicTask& operator=(BasicTask&& other) noexcept {
    if (this != &other) {
      Release();
      _h = std::exchange(other._h, {});
    }
    return *this;
  }
  BasicTask(const BasicTask&) = delete;
  BasicTask& operator=(const BasicTask&) = delete;
  ~BasicTask() { Release(); }

  bool IsValid() const { return static_cast<bool>(_h); }
  // An empty task counts as completed.
  bool IsCompleted() const { return !_h || _h.done(); }
  bool IsFaulted() const { return _h && _h.done() && _h.promise().error; }

  // Lets the task run on by itself.
  void Forget()&& { Release(); }
  void Forget()& { Release(); }

  auto operator co_await() const& noexcept { return Awaiter{_h}; }
  auto operator co_await() const&& noexcept { return Awaiter{_h}; }

  // The result of a completed task; rethrows its failure. Marks the failure observed.
  decltype(auto) Result() const {
    promise_type& p = _h.promise();
    p.observed = true;
    if (p.error) std::rethrow_exception(p.error);
    if constexpr (!std::is_void_v<T>) return (*p.value);
  }

 private:
  struct Awaiter {
    Handle h;
    bool await_ready() const noexcept { return !h || h.done(); }
    void await_suspend(std::coroutine_handle<> awaiting) const noexcept { h.promise().continuation = awaiting; }
    T await_resume() const {
      if (!h) {
        if constexpr (std::is_void_v<T>)
          return;
        else
          return T{};
      }
      promise_type& p = h.promise();
      p.continuation = {};
      p.observed = true;
      if (p.error) std::rethrow_exception(p.error);
      if constexpr (!std::is_void_v<T>) return std::move(*p.value);
    }
  };

  void Release() {
    if (!_h) return;
    auto h = std::exchange(_h, {});
    if (h.done()) {
      if constexpr (Policy == Unobserved::Report) {
        if (h.promise().error && !h.promise().observed) UnobservedFailures::Report(h.promise().error);
      }
      h.destroy();
    } else {
      h.promise().detached = true;
      h.promise().continuation = {};
    }
  }

  Handle _h;
};

template <class T = void>
using Task = BasicTask<T, Unobserved::Report>;

// A standard task: its forgotten failure ends the sequence and is reported nowhere.
template <class T = void>
using StandardTask = BasicTask<T, Unobserved::Drop>;

namespace detail {
template <class T, Unobserved Policy>
BasicTask<T, Policy> Promise<T, Policy>::get_return_object() {
  return BasicTask<T, Policy>(std::coroutine_handle<Promise>::from_promise(*this));
}
template <Unobserved Policy>
BasicTask<void, Policy> Promise<void, Policy>::get_return_object() {
  return BasicTask<void, Policy>(std::coroutine_handle<Promise>::from_promise(*this));
}
}  // namespace detail

// A task that has already completed.
Task<> CompletedTask();

}  // namespace engine

#pragma once
#include <coroutine>
#include <deque>
#include <utility>

#include "engine/async/scheduler.hpp"

namespace engine {

class AsyncSemaphore;

// Gives its permit back when it goes out of scope, so a failing work item still releases.
class [[nodiscard("the permit is released when the lock is dropped")]] SemaphoreLock {
 public:
  explicit SemaphoreLock(AsyncSemaphore & semaphore) : _semaphore(&semaphore) {}
  SemaphoreLock(SemaphoreLock && other) noexcept : _semaphore(std::exchange(other._semaphore, nullptr)) {}
  SemaphoreLock& operator=(SemaphoreLock&&) = delete;
  SemaphoreLock(const SemaphoreLock&) = delete;
  SemaphoreLock& operator=(const SemaphoreLock&) = delete;
  ~SemaphoreLock();

 private:
  AsyncSemaphore* _semaphore;
};

namespace detail {

struct SemaphoreWait {
  AsyncSemaphore* semaphore;
  std::coroutine_handle<> handle;
  WaitOutcome outcome = WaitOutcome::Pending;

  bool await_ready();
  void await_suspend(std::coroutine_handle<> h);
  void await_resume();
};

struct SemaphoreLockWait : SemaphoreWait {
  SemaphoreLock await_resume() {
    SemaphoreWait::await_resume();
    return SemaphoreLock(*semaphore);
  }
};

}  // namespace detail

// A main-thread semaphore for sequences: nothing blocks, waiters take permits strictly in
// the order they asked. It must outlive its waiters.
class AsyncSemaphore {
 public:
  explicit AsyncSemaphore(int permits = 1) : _count(permits) {}
  AsyncSemaphore(const AsyncSemaphore&) = delete;
  AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

  // Takes a free permit at once, or waits behind everyone who asked before.
  detail::SemaphoreWait WaitAsync() { return {this}; }
  // WaitAsync, then hands back a lock that releases the permit.
  detail::SemaphoreLockWait LockAsync() { return {{this}}; }
  // Hands the permit to the first waiter at once; that waiter resumes in the next per-frame
  // phase, never inside Release, so the releaser runs on undisturbed.
  void Release();
  // Permits free right now; zero while anyone is waiting.
  int CurrentCount() const { return _count; }

 private:
  friend struct detail::SemaphoreWait;

  int _count;
  std::deque<detail::SemaphoreWait*> _waiters;
};

}  // namespace engine

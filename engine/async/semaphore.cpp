#include "engine/async/semaphore.hpp"

namespace engine {

SemaphoreLock::~SemaphoreLock() {
  if (_semaphore) _semaphore->Release();
}

namespace detail {

bool SemaphoreWait::await_ready() {
  // A free permit implies nobody is queued: Release hands permits to waiters directly.
  if (semaphore->_count == 0) return false;
  --semaphore->_count;
  return true;
}

void SemaphoreWait::await_suspend(std::coroutine_handle<> h) {
  handle = h;
  semaphore->_waiters.push_back(this);
}

void SemaphoreWait::await_resume() {
  if (outcome != WaitOutcome::Shutdown) return;
  // The permit was handed to this waiter, which will never use it: pass it on.
  semaphore->Release();
  throw ShutdownError();
}

}  // namespace detail

void AsyncSemaphore::Release() {
  if (_waiters.empty()) {
    ++_count;
    return;
  }
  detail::SemaphoreWait* next = _waiters.front();
  _waiters.pop_front();
  // A zero timer is due at the very next per-frame phase, and unwinds at once on shutdown.
  Scheduler::Current().Add({detail::WaitKind::Timer, next->handle, &next->outcome, {}});
}

}  // namespace engine

#include "src/core/async/semaphore_service.hpp"

#include "engine/async/semaphore.hpp"

namespace {

engine::AsyncSemaphore& Gate() {
  static engine::AsyncSemaphore semaphore(1);
  return semaphore;
}

}  // namespace

engine::Task<> SemaphoreService::RunPlain(std::function<void()> service) {
  auto lock = co_await Gate().LockAsync();  // released in every case, failures included
  service();
}

engine::Task<> SemaphoreService::RunTask(std::function<engine::Task<>()> service) {
  auto lock = co_await Gate().LockAsync();
  auto work = service();
  co_await work;
}

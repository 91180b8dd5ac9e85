/*
 * Holds the single process-wide permit that every ExecuteAsync instantiation waits on.
 */
#include "src/core/async/semaphore_service.hpp"

engine::AsyncSemaphore& SemaphoreService::Gate() {
  static engine::AsyncSemaphore semaphore(1);
  return semaphore;
}

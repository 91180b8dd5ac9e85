#pragma once
#include <type_traits>
#include <utility>

#include "engine/async/semaphore.hpp"
#include "engine/async/task.hpp"

namespace semaphore_service_detail {

template <class T>
struct TaskResult {
  static constexpr bool IsTask = false;
  using Value = void;
};
template <class T, engine::Unobserved Policy>
struct TaskResult<engine::BasicTask<T, Policy>> {
  static constexpr bool IsTask = true;
  using Value = T;
};

}  // namespace semaphore_service_detail

// Runs asynchronous service work one item at a time, in the order it was asked for. The work
// is a plain operation or one that returns a task of any kind; a task is awaited to its end
// before the permit goes to the next item, its result is handed back and its failure passed
// on. The permit is released in every case.
class SemaphoreService {
  template <class F>
  using Work = semaphore_service_detail::TaskResult<std::invoke_result_t<F&>>;
  template <class F>
  using Result = typename Work<F>::Value;

 public:
  template <class F>
  requires std::is_invocable_v<F&>
  static engine::Task<Result<F>> ExecuteAsync(F service) {
    auto wait = Gate().LockAsync();
    const auto lock = co_await wait;
    if constexpr (!Work<F>::IsTask) {
      service();
    } else if constexpr (std::is_void_v<Result<F>>) {
      const auto work = service();
      co_await work;
    } else {
      const auto work = service();
      auto result = co_await work;
      co_return result;
    }
  }

 private:
  static engine::AsyncSemaphore& Gate();
};

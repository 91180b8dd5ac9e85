#pragma once
#include <functional>
#include <type_traits>

#include "engine/async/task.hpp"

// Runs asynchronous service work one item at a time, in the order it was asked for. The work
// is a plain operation or one that returns a task; the permit is released in every case.
class SemaphoreService {
 public:
  template <class F>
  requires std::is_invocable_v<F>
  static engine::Task<> ExecuteAsync(F service) {
    if constexpr (std::is_same_v<std::invoke_result_t<F>, engine::Task<>>) {
      return RunTask(std::function<engine::Task<>()>(std::move(service)));
    } else {
      return RunPlain(std::function<void()>(std::move(service)));
    }
  }

 private:
  static engine::Task<> RunPlain(std::function<void()> service);
  static engine::Task<> RunTask(std::function<engine::Task<>()> service);
};

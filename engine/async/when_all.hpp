#pragma once
#include <concepts>
#include <exception>
#include <utility>
#include <vector>

#include "engine/async/task.hpp"

namespace engine {

// Completes when every task has completed. When some failed, rethrows the failure of the
// first failed task in the list, and only after all have completed; the other failures
// count as observed.
inline Task<> WhenAll(std::vector<Task<>> tasks) {
  std::exception_ptr firstFailure;
  for (auto& task : tasks) {
    try {
      co_await task;
    } catch (...) {
      if (!firstFailure) firstFailure = std::current_exception();
    }
  }
  if (firstFailure) std::rethrow_exception(firstFailure);
}

template <std::same_as<Task<>>... Tasks>
Task<> WhenAll(Tasks... tasks) {
  std::vector<Task<>> all;
  all.reserve(sizeof...(tasks));
  (all.push_back(std::move(tasks)), ...);
  return WhenAll(std::move(all));
}

}  // namespace engine

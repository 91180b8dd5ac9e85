#include "engine/async/routine.hpp"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
  // Nobody awaits a routine, so its failure is unobserved by nature.
  try {
    throw;
  } catch (const detail::RoutineStopped&) {
  } catch (...) {
    UnobservedFailures::Report(std::current_exception());
  }
}

}  // namespace engine

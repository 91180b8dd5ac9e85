/*
 * Sends the failures of tasks nobody awaited to a process-wide list of handlers, or to the log
 * while that list is empty. Null errors, cancellations and shutdowns are dropped before any
 * handler is asked.
 */
#include "engine/async/task.hpp"

#include <vector>

#include "engine/async/cancellation.hpp"
#include "engine/log/log.hpp"

namespace engine {
namespace {

std::vector<UnobservedFailures::Handler>& Handlers() {
  static std::vector<UnobservedFailures::Handler> handlers;
  return handlers;
}

void LogFailure(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Exception(std::string("Unobserved task failure: ") + e.what());
  } catch (...) {
    Log::Exception("Unobserved task failure of an unknown kind");
  }
}

bool IsQuietFailure(std::exception_ptr error) {
  try {
    // An exception_ptr cannot be inspected directly, so it is rethrown to let the catch clauses
    // tell its type.
    std::rethrow_exception(error);
  } catch (const OperationCanceledError&) {
    return true;
  } catch (const ShutdownError&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

void UnobservedFailures::Report(std::exception_ptr error) {
  if (!error || IsQuietFailure(error)) return;
  // Loops over a copy, so a handler that adds or clears handlers does not invalidate the
  // iteration.
  const auto handlers = Handlers();
  if (handlers.empty()) {
    LogFailure(error);
    return;
  }
  for (const auto& handler : handlers) handler(error);
}

void UnobservedFailures::Reset() { Handlers().clear(); }

void UnobservedFailures::AddHandler(Handler handler) { Handlers().push_back(std::move(handler)); }

Task<> CompletedTask() { co_return; }

}  // namespace engine

#pragma once
#include "engine/async/cancellation.hpp"
#include "engine/async/task.hpp"

class UniTaskHelper {
 public:
  // A frame-loop delay that ends quietly, never with a failure, when the token fires; the
  // caller goes on with its next step, so sequences that must stop test the token themselves.
  static engine::Task<> DelaySmart(int milliseconds, engine::CancellationToken cancellationToken);
};

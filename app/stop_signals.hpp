#pragma once

namespace tapfarm {

// Ctrl+C and `kill` ask the run to stop; the frame loop ends at the next frame, so the run
// shuts down as after its last frame (settings saved, trace complete).
class StopSignals {
 public:
  // Catches SIGINT and SIGTERM, also when the caller started us with them blocked.
  static void Install();
  // The signal that asked to stop, or 0.
  static int Received();
  static const char* Name(int signal);
};

}  // namespace tapfarm

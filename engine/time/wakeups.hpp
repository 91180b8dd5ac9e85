#pragma once

namespace engine {

// The soonest moment something waiting on time (a timer, a delay, a running tween, a fade)
// needs a frame. A window's frame loop that rests between frames wakes by then at the latest,
// so nothing due starts late however long the loop rests. Each frame starts with nothing due:
// whatever still waits says so again during the frame.
class Wakeups {
 public:
  // Due this many real seconds from now; 0: the next frame.
  static void DueIn(double seconds);
  // Seconds from now until the soonest moment said this frame (not below 0); a very large
  // number when nothing is due.
  static double SecondsUntilDue();
  // The frame loop's side: a new frame starts.
  static void Clear();
};

}  // namespace engine

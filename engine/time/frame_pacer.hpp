#pragma once

namespace engine {

// How long a window's frame loop rests after a frame. While the picture changes it runs at
// 60 frames a second. Once nothing has been drawn for half a second it also waits for input,
// up to a tenth of a second a frame: a still screen then costs next to nothing, a touch still
// wakes it at once, and what starts on a timer starts at most that much late.
class FramePacer {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  static constexpr double kRestingFrameSeconds = 0.1;
  static constexpr int kStillFramesBeforeResting = 30;

  struct Rest {
    double sleepSeconds = 0;      // at least this long, whatever comes in
    double waitEventSeconds = 0;  // then until an event comes, at most this long
  };

  // After a frame that took `spentSeconds` and did or did not draw.
  Rest AfterFrame(bool drew, double spentSeconds);
  bool Resting() const { return _stillFrames >= kStillFramesBeforeResting; }

 private:
  int _stillFrames = 0;
};

}  // namespace engine

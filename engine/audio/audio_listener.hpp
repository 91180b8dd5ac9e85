#pragma once

namespace engine {

// The global pause: while it is on, every clip holds where it is, and clips started meanwhile
// wait too.
class AudioListener {
 public:
  static void SetPause(bool paused);
  static bool Pause();
  // Unscaled seconds spent paused since Engine::Init, the current pause included.
  static double PausedSeconds();
  static void Reset();
};

}  // namespace engine

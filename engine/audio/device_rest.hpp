#pragma once

namespace engine {

// While nothing is heard, SDL's audio thread still wakes for every buffer to write silence (a
// paused device too). Resting holds the device's lock instead, so the thread sleeps on it until
// something is heard again. The device rests only once the buffer a sound ended in and two of
// silence after it have gone out, so a driver that plays its last buffer again plays silence.
class DeviceRest {
 public:
  // Three buffers: the one a sound ended in, then two of silence.
  static constexpr double kSilenceBeforeRestSeconds = 0.07;

  // After the mixer opens; before it closes, Uninstall lets a resting device's thread run to its end.
  static void Install();
  static void Uninstall();
  // Once a frame, on the main thread, with the real time in seconds: `audible` when anything is
  // heard or may still end.
  static void Update(bool audible, double nowSeconds);
  // On the main thread, right after a play was queued or made audible: the first buffer the
  // thread mixes holds its start.
  static void Wake();
  static bool Resting();
};

}  // namespace engine

#pragma once
#include <string>

namespace engine {

class Device {
 public:
  // Sleep timeouts besides a number of seconds.
  static constexpr int kSleepNever = -1;
  static constexpr int kSleepSystemSetting = -2;

  // Random, made on first use and kept in the preference store: stable for an install, and
  // never derived from the hardware.
  static std::string UniqueIdentifier();

  static int SleepTimeout();
  // kSleepNever keeps the screen on (SDL's screen saver is held off while video runs).
  static void SetSleepTimeout(int timeout);
};

}  // namespace engine

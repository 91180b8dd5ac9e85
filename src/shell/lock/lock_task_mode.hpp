#pragma once
#include <string>

// Pins the app to the screen (and lets it go) through the platform; remembers why the last
// attempt failed.
class LockTaskMode {
 public:
  static inline std::string ErrorMsg;  // empty after a success

  static bool Lock();
  static bool Unlock();
};

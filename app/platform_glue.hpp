#pragma once
#include "app/options.hpp"

namespace tapfarm {

// Connects the engine to the desktop: display, input, audio, screenshots and frame pacing.
class PlatformGlue {
 public:
  explicit PlatformGlue(const Options& options) : _options(options) {}
  // Returns false (after saying why) when the program cannot run.
  bool Open();
  void AfterEngineInit();
  void BeforeFrame(long long frame);
  void AfterFrame(long long frame);
  void Close();

 private:
  const Options& _options;
};

}  // namespace tapfarm

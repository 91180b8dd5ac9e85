#pragma once
#include "app/options.hpp"

namespace tapfarm {

// Connects the engine to the desktop: display, input, scripted input, screenshots and frame
// pacing.
class PlatformGlue {
 public:
  explicit PlatformGlue(const Options& options) : _options(options) {}
  // Returns false (after saying why) when the program cannot run.
  bool Open();
  // Returns false when the input file is bad.
  bool AfterEngineInit();
  void BeforeFrame(long long frame);
  void AfterFrame(long long frame);
  void Close();

 private:
  bool ScreenshotDue(long long frame) const;

  const Options& _options;
  double _frameStartSeconds = 0;
};

}  // namespace tapfarm

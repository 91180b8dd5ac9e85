#pragma once
#include <vector>

#include "app/options.hpp"
#include "engine/time/frame_pacer.hpp"

namespace tapfarm {

// Connects the engine to the desktop: display, input, scripted input, screenshots and frame
// pacing (resting while the picture stands still).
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
  // Says which asked-for screenshots were not written (unwritable, or past the run's end);
  // returns whether there were any.
  bool ReportMissingScreenshots() const;

 private:
  bool ScreenshotDue(long long frame) const;

  const Options& _options;
  double _frameStartSeconds = 0;
  engine::FramePacer _pacer;
  long long _framesDrawn = 0;
  long long _lastFrame = 0;
  std::vector<bool> _screenshotTaken = std::vector<bool>(_options.screenshots.size());
};

}  // namespace tapfarm

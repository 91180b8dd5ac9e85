#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderer_choice.hpp"

namespace tapfarm {

struct ScreenshotRequest {
  long long frame = 0;
  std::string file;
};

// The command line of ARCHITECTURE's "The command line and the trace".
struct Options {
  bool headless = false;
  bool fullscreen = false;
  bool bench = false;
  bool help = false;
  bool verbose = false;  // info lines on the console too
  std::string scene;     // empty: where the program starts
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::string inputFile;
  std::vector<ScreenshotRequest> screenshots;
  std::string traceFile;
  std::string prefsDir;
  std::optional<unsigned> seed;
  std::string language;
  std::string adsFile;           // desktop ad stand-ins: fill, failure, latency
  std::string remoteConfigFile;  // desktop remote configuration values
  engine::RendererChoice renderer = engine::RendererChoice::Automatic;
  int width = 1280;
  int height = 720;
};

// Throws std::invalid_argument with a message fit for the user.
Options ParseOptions(int argc, char** argv);
// The options' summary; `program` names the executable.
std::string Usage(std::string_view program);

}  // namespace tapfarm

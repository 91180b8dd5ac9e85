#include "app/runner.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/frame_stats.hpp"
#include "app/platform_glue.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/project.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/time/time.hpp"

namespace tapfarm {
namespace {

constexpr long long kDefaultHeadlessFrames = 300;
constexpr long long kDefaultBenchFrames = 600;

// The first scene of the program, falling back while the later ones do not exist yet.
// The program starts where a child starts it: the main menu.
std::string StartScene(const Options& o) { return o.scene.empty() ? "Menu" : o.scene; }

// -1: no frame limit (a window runs until closed, or until its --seconds have passed).
long long FrameLimit(const Options& o) {
  if (o.frames) return *o.frames;
  if (o.seconds) return -1;
  if (o.headless) return o.bench ? kDefaultBenchFrames : kDefaultHeadlessFrames;
  return -1;
}

// Seconds on the run's own clock: virtual headless, real in a window.
bool TimeIsUp(const Options& o) {
  constexpr double kEpsilon = 1e-6;  // summed frame times fall a hair short of round values
  return o.seconds && engine::Time::UnscaledTimeSinceStart() + kEpsilon >= *o.seconds;
}

}  // namespace

int Run(const Options& o) {
  if (std::getenv("TAPFARM_QUIET")) engine::Log::SetEchoToStderr(false);
  if (!o.traceFile.empty() && !engine::Trace::OpenFile(o.traceFile)) return 1;
  if (o.seed) engine::Random::InitState(*o.seed);
  if (!o.prefsDir.empty()) engine::PlayerPrefs::SetDirectory(o.prefsDir);

  PlatformGlue platform(o);
  if (!platform.Open()) {
    engine::Trace::Close();
    return 1;
  }
  engine::Engine::Init(o.headless ? engine::ClockKind::Virtual : engine::ClockKind::Real);
  if (!platform.AfterEngineInit()) {
    engine::Engine::Shutdown();
    platform.Close();
    engine::Trace::Close();
    return 1;
  }

  const std::string scene = StartScene(o);
  if (!engine::SceneManager::LoadScene(scene)) {
    std::fprintf(stderr, "tapfarm: cannot start scene '%s'\n", scene.c_str());
    engine::Engine::Shutdown();
    platform.Close();
    engine::Trace::Close();
    return 1;
  }

  const long long limit = FrameLimit(o);
  FrameStats stats;
  using Clock = std::chrono::steady_clock;
  for (long long frame = 1; limit < 0 || frame <= limit; ++frame) {
    if (engine::Engine::QuitRequested()) break;
    platform.BeforeFrame(frame);
    const auto start = Clock::now();
    engine::Engine::RunFrame();
    const auto end = Clock::now();
    if (o.bench) stats.Add(std::chrono::duration<double, std::milli>(end - start).count());
    platform.AfterFrame(frame);
    if (TimeIsUp(o)) break;
  }

  engine::Engine::Shutdown();
  platform.Close();
  engine::Trace::Close();
  if (o.bench) std::printf("%s\n", stats.ToJson().c_str());
  return 0;
}

}  // namespace tapfarm

#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_TWEEN
#error "engine/tween/detail/ is private to engine_tween: include its public headers (engine/tween/*.hpp)"
#endif
#include <memory>

#include "engine/tween/tween.hpp"

namespace engine {

// The tweens that are running, stepped once a frame in the Animate phase.
class TweenRunner {
 public:
  static Tween Start(std::shared_ptr<detail::TweenState> state);
  static void StepAll(float scaledSeconds, float unscaledSeconds);
  // Resumes every awaiter with ShutdownError and forgets every tween.
  static void Shutdown();
  static std::size_t RunningCount();
};

}  // namespace engine

#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

enum class ClockKind { Real, Virtual };

// The engine clock, read by game code through static accessors. Advanced once per frame by
// the frame loop; a virtual clock advances by a fixed frame time so long waits cost nothing.
class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  static float DeltaTime();          // scaled, seconds, clamped to kMaximumDeltaTime
  static float UnscaledDeltaTime();  // seconds, not clamped
  static double TimeSinceStart();    // scaled seconds since the clock was reset
  static double UnscaledTimeSinceStart();
  static double RealtimeSinceStartup();  // wall clock, whatever the clock kind
  // The date and time of day for what the game compares or shows: the system clock in a real
  // run; under a virtual clock a fixed date plus the run's unscaled time, so that a headless
  // run with the same input repeats itself.
  static std::chrono::system_clock::time_point Now();
  static float FixedDeltaTime() { return kFixedDeltaTime; }
  static std::int64_t FrameCount();
  static float TimeScale();
  static void SetTimeScale(float scale);

  // Frame loop side.
  static void Reset(ClockKind kind, float virtualFrameSeconds = 1.0f / 60.0f);
  static ClockKind Kind();
  static float VirtualFrameSeconds();
  // Starts a new frame: measures (or, virtual, assumes) the time since the last one.
  static void BeginFrame();
  // Fixed steps owed to physics so far; the loop consumes them one by one.
  static bool ConsumeFixedStep();
};

}  // namespace engine

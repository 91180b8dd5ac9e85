#include "engine/time/time.hpp"

#include <algorithm>
#include <chrono>

#include "engine/time/wakeups.hpp"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct ClockState {
  ClockKind kind = ClockKind::Virtual;
  float virtualFrame = 1.0f / 60.0f;
  float delta = 0.0f;
  float unscaledDelta = 0.0f;
  double sinceStart = 0.0;
  double unscaledSinceStart = 0.0;
  double fixedAccumulated = 0.0;  // scaled time simulated by physics so far
  std::int64_t frameCount = 0;
  float timeScale = 1.0f;
  SteadyClock::time_point last = SteadyClock::now();
  SteadyClock::time_point startup = SteadyClock::now();
};

ClockState& State() {
  static ClockState state;
  return state;
}

}  // namespace

float Time::DeltaTime() { return State().delta; }
float Time::UnscaledDeltaTime() { return State().unscaledDelta; }
double Time::TimeSinceStart() { return State().sinceStart; }
double Time::UnscaledTimeSinceStart() { return State().unscaledSinceStart; }

std::chrono::system_clock::time_point Time::Now() {
  if (State().kind == ClockKind::Real) return std::chrono::system_clock::now();
  // 2026-01-01 00:00:00 UTC.
  constexpr std::chrono::seconds kVirtualEpoch{1767225600};
  return std::chrono::system_clock::time_point(kVirtualEpoch) +
         std::chrono::duration_cast<std::chrono::system_clock::duration>(
             std::chrono::duration<double>(State().unscaledSinceStart));
}
double Time::RealtimeSinceStartup() {
  return std::chrono::duration<double>(SteadyClock::now() - State().startup).count();
}
std::int64_t Time::FrameCount() { return State().frameCount; }
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
ClockKind Time::Kind() { return State().kind; }
float Time::VirtualFrameSeconds() { return State().virtualFrame; }

void Time::Reset(ClockKind kind, float virtualFrameSeconds) {
  auto& s = State();
  const auto startup = s.startup;
  s = ClockState{};
  s.startup = startup;
  s.kind = kind;
  s.virtualFrame = virtualFrameSeconds;
  s.last = SteadyClock::now();
}

void Time::BeginFrame() {
  Wakeups::Clear();
  auto& s = State();
  float unscaled = s.virtualFrame;
  if (s.kind == ClockKind::Real) {
    const auto now = SteadyClock::now();
    unscaled = std::chrono::duration<float>(now - s.last).count();
    s.last = now;
  }
  // The first frame has no previous one to measure from.
  if (s.frameCount == 0 && s.kind == ClockKind::Real) unscaled = 0.0f;
  // A long stall (a dragged window, a paused device) must not make the world jump, so only the
  // scaled clock is held to the longest frame; the unscaled one keeps the real time that timers
  // and the sound's ends are measured against.
  s.unscaledDelta = unscaled;
  s.delta = std::min(unscaled, kMaximumDeltaTime) * s.timeScale;
  s.unscaledSinceStart += unscaled;
  s.sinceStart += s.delta;
  ++s.frameCount;
}

bool Time::ConsumeFixedStep() {
  auto& s = State();
  if (s.fixedAccumulated + kFixedDeltaTime > s.sinceStart + 1e-9) return false;
  s.fixedAccumulated += kFixedDeltaTime;
  return true;
}

}  // namespace engine

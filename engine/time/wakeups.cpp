#include "engine/time/wakeups.hpp"

#include <algorithm>
#include <limits>

#include "engine/time/time.hpp"

namespace engine {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

// On the wall clock: a rest is real time, whatever the game's time scale.
double& DueAt() {
  static double dueAt = kNever;
  return dueAt;
}

}  // namespace

void Wakeups::DueIn(double seconds) {
  DueAt() = std::min(DueAt(), Time::RealtimeSinceStartup() + std::max(0.0, seconds));
}

double Wakeups::SecondsUntilDue() {
  if (DueAt() == kNever) return std::numeric_limits<double>::max();
  return std::max(0.0, DueAt() - Time::RealtimeSinceStartup());
}

void Wakeups::Clear() { DueAt() = kNever; }

}  // namespace engine

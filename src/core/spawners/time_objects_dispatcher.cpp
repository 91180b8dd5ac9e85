/*
 * Runs a countdown frame by frame and, once it is over, spawns a copy at a random free point.
 * Start loads the countdown; Update passes the point to the inherited InstaniateNext and reloads,
 * while IsFree reads the base class's list of copies.
 */
#include "src/core/spawners/time_objects_dispatcher.hpp"

#include <algorithm>

#include "engine/core/registry.hpp"
#include "engine/time/time.hpp"
#include "src/core/spawners/dispatch_bounds.hpp"

void TimeObjectsDispatcher::Start() { _timer = static_cast<float>(DispatchFrequencyInSecond); }

bool TimeObjectsDispatcher::IsFree(engine::Vector3 point) const {
  return std::ranges::none_of(_instantiated, [&](const auto& entry) {
    const auto copy = entry.Lock();
    // A copy at exactly the minimum distance is accepted, and a minimum of 0 rules out nothing.
    return copy && engine::Vector3::Distance(copy->transform()->Position(), point) < MinLengthBetweenInstances;
  });
}

void TimeObjectsDispatcher::Update() {
  _timer -= engine::Time::DeltaTime();
  if (_timer > 0) return;
  const auto point = RandomPointIn(BoundsToDispatch);
  // Leaving before the reload keeps the timer expired, so the next frame tries again.
  if (!IsFree(point)) return;
  InstaniateNext(point).Forget();
  // Set rather than added to, so an overrun does not shorten the next interval.
  _timer = static_cast<float>(DispatchFrequencyInSecond);
}

namespace {
const engine::ComponentRegistration<TimeObjectsDispatcher, ObjectsDispatcher> registration(
    "TimeObjectsDispatcher",
    {engine::Field("DispatchFrequencyInSecond", &TimeObjectsDispatcher::DispatchFrequencyInSecond),
     engine::Field("BoundsToDispatch", &TimeObjectsDispatcher::BoundsToDispatch),
     engine::Field("MinLengthBetweenInstances", &TimeObjectsDispatcher::MinLengthBetweenInstances)});
}  // namespace

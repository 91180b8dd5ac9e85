/*
 * Looks up a preset by name and copies its interval, box and minimum distance into the
 * TimeObjectsDispatcher on the same object. Start has to run first, since it fetches that spawner;
 * without a live one ApplyConfig does nothing.
 */
#include "src/core/spawners/time_objects_config_applier.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "src/core/spawners/time_objects_dispatcher.hpp"

void TimeObjectsConfigApplier::Start() {
  _timeObjectsDispatcher = GetComponent<TimeObjectsDispatcher>();
  ApplyConfig("Normal");
}

void TimeObjectsConfigApplier::ApplyConfig(const std::string& configName) {
  const auto dispatcher = _timeObjectsDispatcher.Lock();
  if (!dispatcher) return;
  const auto config = std::ranges::find_if(Configs, [&](const auto& c) { return c.Name == configName; });
  if (config == Configs.end()) return;
  // A new interval takes hold when the countdown is next loaded; box and distance count from the
  // next point drawn.
  dispatcher->DispatchFrequencyInSecond = config->DispatchFrequencyInSecond;
  dispatcher->BoundsToDispatch = config->BoundsToDispatch;
  dispatcher->MinLengthBetweenInstances = config->MinLengthBetweenInstances;
}

namespace {
const engine::ComponentRegistration<TimeObjectsConfigApplier> registration(
    "TimeObjectsConfigApplier", {engine::Field("Configs", &TimeObjectsConfigApplier::Configs)});
}  // namespace

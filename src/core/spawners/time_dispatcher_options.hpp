/*
 * Holds one named set of interval, box and spacing values and describes its members to the
 * engine's field codec. The StructFields specialization pairs each member with a string key, so a
 * member added to the struct needs an entry there too before code that walks the list can see it.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"
#include "src/core/spawners/dispatch_bounds.hpp"

// One named preset of a timer spawner's pace and box.
struct TimeDispatcherOptions {
  std::string Name;
  int DispatchFrequencyInSecond = 30;
  engine::Bounds BoundsToDispatch;
  float MinLengthBetweenInstances = 0;
};

template <>
struct engine::StructFields<TimeDispatcherOptions> {
  static const std::vector<engine::StructField<TimeDispatcherOptions>>& Get() {
    // Built once, at the first call, and shared by later callers.
    static const std::vector<engine::StructField<TimeDispatcherOptions>> fields{
        engine::MakeStructField("Name", &TimeDispatcherOptions::Name),
        engine::MakeStructField("DispatchFrequencyInSecond", &TimeDispatcherOptions::DispatchFrequencyInSecond),
        engine::MakeStructField("BoundsToDispatch", &TimeDispatcherOptions::BoundsToDispatch),
        engine::MakeStructField("MinLengthBetweenInstances", &TimeDispatcherOptions::MinLengthBetweenInstances)};
    return fields;
  }
};

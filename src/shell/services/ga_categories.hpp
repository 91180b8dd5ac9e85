#pragma once
#include <cstdint>

// The category of an analytics event.
enum class GACategories : std::int32_t {
  System = 0,
  Game = 1,
  Timing = 2,
  Exception = 3,
};

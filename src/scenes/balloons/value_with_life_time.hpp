#pragma once
#include <cstdint>

#include "src/core/settings/global_settings.hpp"

// A value that is forgotten once its lifetime has run out.
struct ValueWithLifeTime {
  ValueWithLifeTime(std::int32_t value, int lifeTimeInSec);

  std::int32_t Value;
  DateTimeOffset Deadline;

  bool IsExpired() const;
};

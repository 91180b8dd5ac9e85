/*
 * Fixes a deadline at construction and later compares it with the same clock.
 */
#include "src/scenes/balloons/value_with_life_time.hpp"

#include <chrono>

#include "engine/time/time.hpp"

ValueWithLifeTime::ValueWithLifeTime(std::int32_t value, int lifeTimeInSec)
    : Value(value), Deadline(engine::Time::Now() + std::chrono::seconds(lifeTimeInSec)) {}

// At the exact deadline the value still counts.
bool ValueWithLifeTime::IsExpired() const { return Deadline < engine::Time::Now(); }

#pragma once
#include <cstdint>
#include <optional>
#include <random>

namespace engine {

// The engine's shared random source; `--seed` makes a run repeatable.
class Random {
 public:
  static void InitState(std::uint32_t seed);
  // The seed the run was given, if any: whatever else a seeded run makes up must repeat too.
  static std::optional<std::uint32_t> Seed();
  // Integers: min inclusive, max exclusive (max when max <= min).
  static int Range(int minInclusive, int maxExclusive);
  // Floats: both ends inclusive.
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1]
  static std::mt19937& Generator();
  // A fresh seed for generators made for a single draw.
  static std::uint32_t NextSeed();
};

}  // namespace engine

/*
 * Keeps one Mersenne Twister for the process and draws from it the indexes that the header's list
 * templates use.
 */
#include "src/core/util/list_helper.hpp"

#include "engine/core/random.hpp"

std::mt19937& ListHelper::rng() {
  static std::mt19937 generator{engine::Random::NextSeed()};
  return generator;
}

void ListHelper::Seed(std::uint32_t seed) { rng().seed(seed); }

std::size_t ListHelper::Draw(std::size_t exclusiveMax) {
  // Also keeps exclusiveMax - 1 from wrapping around at 0.
  if (exclusiveMax <= 1) return 0;
  return std::uniform_int_distribution<std::size_t>(0, exclusiveMax - 1)(rng());
}

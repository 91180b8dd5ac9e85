#include "engine/core/random.hpp"

namespace engine {

std::mt19937& Random::Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

namespace {
std::optional<std::uint32_t>& GivenSeed() {
  static std::optional<std::uint32_t> seed;
  return seed;
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
  GivenSeed() = seed;
  Generator().seed(seed);
}

std::optional<std::uint32_t> Random::Seed() { return GivenSeed(); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Generator());
}

float Random::Value() { return Range(0.0f, 1.0f); }

std::uint32_t Random::NextSeed() { return static_cast<std::uint32_t>(Generator()()); }

}  // namespace engine

#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <stdexcept>
#include <utility>

// Shuffling and rotating of lists, with one random generator shared by both for the whole
// process.
class ListHelper {
 public:
  // Made on first use from the engine's random source, so `--seed` repeats it too.
  static std::mt19937& rng();
  // Restarts the shared generator (tests, repeatable runs).
  static void Seed(std::uint32_t seed);

  // Fisher-Yates from the end, in place.
  template <class List>
  static void Shuffle(List& list) {
    using std::swap;
    for (std::size_t n = std::size(list); n >= 2; --n) swap(list[Draw(n)], list[n - 1]);
  }

  // Rotates left by a random a in [0, count - 1): never by count - 1 places, so a list of two
  // stays as it is. Throws std::invalid_argument for an empty list.
  template <class List>
  static void MoveAllLeft(List& list) {
    if (std::empty(list)) throw std::invalid_argument("ListHelper.MoveAllLeft: the list is empty");
    const auto a = static_cast<std::ptrdiff_t>(Draw(std::size(list) - 1));
    std::rotate(std::begin(list), std::next(std::begin(list), a), std::end(list));
  }

 private:
  // Uniform in [0, exclusiveMax); 0 without a draw when the range holds one value or none.
  static std::size_t Draw(std::size_t exclusiveMax);
};

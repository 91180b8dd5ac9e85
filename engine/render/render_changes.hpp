#pragma once
#include <cstdint>

namespace engine {

// Counts changes that alter the picture without moving a transform (a new sprite, colour,
// text, mesh shape ...), so that a still window is not redrawn.
class RenderChanges {
 public:
  static void Mark() { ++Counter(); }
  static std::uint64_t Count() { return Counter(); }

 private:
  static std::uint64_t& Counter() {
    static std::uint64_t counter = 0;
    return counter;
  }
};

}  // namespace engine

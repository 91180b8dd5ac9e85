#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

// An RGBA picture in memory, 8 bits per channel, top row first. Immutable once made, so a
// texture made from it never goes stale.
class Image {
 public:
  Image(int width, int height, std::vector<std::uint8_t> rgba);
  // A picture of one colour.
  static Image Filled(int width, int height, Color color);

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Empty() const { return _width == 0 || _height == 0; }
  const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
  // x from the left, y from the top; clear outside the picture.
  Color PixelAt(int x, int y) const;

 private:
  int _width;
  int _height;
  std::vector<std::uint8_t> _pixels;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

// An RGBA picture in memory, 8 bits per channel, top row first. Immutable once made, so a
// texture made from it never goes stale. Where the renderer's copy can be read back, the
// picture lets its own pixels go once that copy is made, so it is held once, and reads them
// back when they are asked for.
class Image {
 public:
  Image(int width, int height, std::vector<std::uint8_t> rgba);
  Image(const Image& other);
  Image& operator=(const Image& other);
  Image(Image&&) noexcept = default;
  Image& operator=(Image&&) noexcept = default;
  ~Image() = default;
  // A picture of one colour.
  static Image Filled(int width, int height, Color color);
  // A picture whose only copy the renderer already holds: as if made and then handed over.
  static Image HeldElsewhere(int width, int height, std::function<std::vector<std::uint8_t>()> readBack);

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Empty() const { return _width == 0 || _height == 0; }
  // Read back from the renderer's copy when that is the only one.
  const std::vector<std::uint8_t>& Pixels() const;
  // Lends the pixels to `look`, read back for it alone when the renderer's copy is the only
  // one: a look that need not last keeps no second copy of the picture.
  void LookAtPixels(const std::function<void(const std::vector<std::uint8_t>&)>& look) const;
  // The renderer's copy holds these very pixels and `readBack` gives them as RGBA: the
  // picture's own go until they are asked for. Changes nothing anyone reading them sees.
  void HandOverPixels(std::function<std::vector<std::uint8_t>()> readBack) const;
  bool HoldsPixels() const { return !_readBack; }
  // x from the left, y from the top; clear outside the picture.
  Color PixelAt(int x, int y) const;

 private:
  std::vector<std::uint8_t> ReadBack(const std::function<std::vector<std::uint8_t>()>& readBack) const;

  int _width;
  int _height;
  mutable std::vector<std::uint8_t> _pixels;
  mutable std::function<std::vector<std::uint8_t>()> _readBack;  // set while handed over
};

}  // namespace engine

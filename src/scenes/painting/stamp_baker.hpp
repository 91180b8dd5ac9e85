#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite_renderer.hpp"

// Paints sprites into a picture of a fixed world rectangle, the way the renderer would draw
// them: tinted by their colour and blended over what is already there, in the order given.
// Made for the canvas's stamps, which are never rotated or mirrored.
class StampBaker {
 public:
  StampBaker(engine::Bounds area, float pixelsPerUnit);

  int Width() const { return _width; }
  int Height() const { return _height; }
  float PixelsPerUnit() const { return _pixelsPerUnit; }

  void Bake(const engine::SpriteRenderer& stamp);
  // A copy of the picture so far (pictures are immutable once made).
  std::shared_ptr<const engine::Image> Picture() const;

 private:
  engine::Bounds _area;
  float _pixelsPerUnit;
  int _width;
  int _height;
  std::vector<std::uint8_t> _rgba;  // top row first, straight alpha
};

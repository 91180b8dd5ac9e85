/*
 * Blends tinted sprites into one RGBA buffer by walking the picture's pixels under each sprite and
 * fetching the texel at each pixel's centre. World y grows upward while buffer rows run downward,
 * so the row arithmetic flips the axis. Bake calls add up in the same buffer, so a later sprite
 * lies over an earlier one.
 */
#include "src/scenes/painting/stamp_baker.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite.hpp"

namespace {

// Large enough for a canvas filling a big screen; more would only cost memory.
constexpr int kMaxSide = 4096;

// Rounds up to keep a partly covered last pixel: 2.345 units at 100 pixels per unit give 235. A
// flat area still gets 1 pixel, and 50 units are cut from 5000 to 4096.
int PixelsAcross(float worldUnits, float pixelsPerUnit) {
  return std::clamp(static_cast<int>(std::ceil(worldUnits * pixelsPerUnit)), 1, kMaxSide);
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

StampBaker::StampBaker(engine::Bounds area, float pixelsPerUnit)
    : _area(area),
      _pixelsPerUnit(pixelsPerUnit),
      _width(PixelsAcross(area.Size().x, pixelsPerUnit)),
      _height(PixelsAcross(area.Size().y, pixelsPerUnit)),
      _rgba(static_cast<std::size_t>(_width) * _height * 4, 0) {}

void StampBaker::Bake(const engine::SpriteRenderer& stamp) {
  const auto& sprite = stamp.GetSprite();
  if (!sprite || !sprite->Texture() || sprite->Texture()->Empty()) return;
  const engine::Image& texture = *sprite->Texture();
  const engine::Rect rect = sprite->GetRect();
  const engine::Color tint = stamp.GetColor();
  if (tint.a <= 0) return;
  const engine::Bounds b = stamp.Bounds();
  const engine::Vector3 size = b.Size();
  if (size.x <= 0 || size.y <= 0) return;
  const engine::Vector3 areaMin = _area.Min();
  const float areaTop = _area.Max().y;
  // Pixel columns and rows (rows from the top) whose centres the stamp covers.
  const int x0 = std::max(0, static_cast<int>(std::floor((b.Min().x - areaMin.x) * _pixelsPerUnit)));
  const int x1 = std::min(_width, static_cast<int>(std::ceil((b.Max().x - areaMin.x) * _pixelsPerUnit)));
  // With the area's top at 5 and 100 pixels per unit, a stamp from y 4 to 4.5 covers rows 50 to
  // 99. The limits keep a stamp that hangs over the edge inside the buffer.
  const int y0 = std::max(0, static_cast<int>(std::floor((areaTop - b.Max().y) * _pixelsPerUnit)));
  const int y1 = std::min(_height, static_cast<int>(std::ceil((areaTop - b.Min().y) * _pixelsPerUnit)));
  const auto& texels = texture.Pixels();
  for (int y = y0; y < y1; ++y) {
    const float worldY = areaTop - (static_cast<float>(y) + 0.5f) / _pixelsPerUnit;
    const float v = (worldY - b.Min().y) / size.y;  // from the stamp's bottom
    // Rounding outward can take in a row whose centre lies just off the stamp.
    if (v < 0 || v >= 1) continue;
    // The rectangle counts from the texture's bottom, the stored rows from its top: in a texture
    // 64 high, row 10 from below is stored row 53.
    const int texRow = texture.Height() - 1 - static_cast<int>(rect.y + v * rect.height);
    if (texRow < 0 || texRow >= texture.Height()) continue;
    for (int x = x0; x < x1; ++x) {
      const float worldX = areaMin.x + (static_cast<float>(x) + 0.5f) / _pixelsPerUnit;
      const float u = (worldX - b.Min().x) / size.x;
      if (u < 0 || u >= 1) continue;
      const int texColumn = static_cast<int>(rect.x + u * rect.width);
      if (texColumn < 0 || texColumn >= texture.Width()) continue;
      const std::uint8_t* t = &texels[(static_cast<std::size_t>(texRow) * texture.Width() + texColumn) * 4];
      const float sa = t[3] / 255.0f * tint.a;
      // Also keeps outA above zero, by which the colour is divided below.
      if (sa <= 0) continue;
      std::uint8_t* d = &_rgba[(static_cast<std::size_t>(y) * _width + x) * 4];
      const float da = d[3] / 255.0f;
      const float outA = sa + da * (1 - sa);
      const float src[3] = {t[0] / 255.0f * tint.r, t[1] / 255.0f * tint.g, t[2] / 255.0f * tint.b};
      // Weights each colour by its share of the alpha: a half-opaque stamp over a half-opaque
      // pixel gives alpha 0.75 and a mix of two thirds new, one third old.
      for (int k = 0; k < 3; ++k) d[k] = ToByte((src[k] * sa + d[k] / 255.0f * da * (1 - sa)) / outA);
      d[3] = ToByte(outA);
    }
  }
}

std::shared_ptr<const engine::Image> StampBaker::Picture() const {
  return std::make_shared<const engine::Image>(_width, _height, _rgba);
}

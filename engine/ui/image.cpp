#include "engine/ui/image.hpp"

#include <algorithm>
#include <array>

#include "engine/core/registry.hpp"

namespace engine::ui {

struct ImageFields {
  static std::vector<FieldInfo> Get() {
    return {Field("Sprite", &Image::_sprite), Field("Sliced", &Image::_sliced), Field("Border", &Image::_border)};
  }
};

namespace {

// Cuts of one axis: outer edges and the two border lines, on screen and in the texture.
struct Cuts {
  std::array<float, 4> screen;
  std::array<float, 4> uv;
};

// Borders wider than the rectangle shrink together so that the corners still meet.
Cuts AxisCuts(float start, float length, float borderLow, float borderHigh, float scale, float uvLow, float uvHigh,
              float texturePixels, bool flipUv) {
  float low = borderLow * scale, high = borderHigh * scale;
  if (low + high > length && low + high > 0) {
    const float shrink = length / (low + high);
    low *= shrink;
    high *= shrink;
  }
  const float uLow = borderLow / texturePixels, uHigh = borderHigh / texturePixels;
  Cuts c{{start, start + low, start + length - high, start + length}, {}};
  c.uv = flipUv ? std::array<float, 4>{uvHigh, uvHigh - uLow, uvLow + uHigh, uvLow}
                : std::array<float, 4>{uvLow, uvLow + uLow, uvHigh - uHigh, uvHigh};
  return c;
}

}  // namespace

void Image::Draw(DrawContext& context, const UiDrawArgs& args) const {
  const Rect rect = args.rect;
  if (!_sprite || !_sprite->Texture() || _sprite->Texture()->Empty()) {
    AddUiQuad(context, nullptr, rect, {0, 0, 1, 1}, args.color, args.clip);
    return;
  }
  const auto& texture = _sprite->Texture();
  const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  const Rect r = _sprite->GetRect();  // pixels, bottom-left origin
  // Texture v runs down from the top row.
  const float u0 = r.x / w, u1 = (r.x + r.width) / w;
  const float vTop = 1.0f - (r.y + r.height) / h, vBottom = 1.0f - r.y / h;
  if (!_sliced) {
    AddUiQuad(context, texture, rect, {u0, vTop, u1 - u0, vBottom - vTop}, args.color, args.clip);
    return;
  }
  const Cuts x = AxisCuts(rect.x, rect.width, _border.Left, _border.Right, args.scale, u0, u1, w, /*flipUv=*/false);
  // Up the screen is down the texture: the bottom border starts at vBottom.
  const Cuts y =
      AxisCuts(rect.y, rect.height, _border.Bottom, _border.Top, args.scale, vTop, vBottom, h, /*flipUv=*/true);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const Rect piece{x.screen[col], y.screen[row], x.screen[col + 1] - x.screen[col],
                       y.screen[row + 1] - y.screen[row]};
      const Rect uv{x.uv[col], y.uv[row + 1], x.uv[col + 1] - x.uv[col], y.uv[row] - y.uv[row + 1]};
      AddUiQuad(context, texture, piece, uv, args.color, args.clip);
    }
}

namespace {
const ComponentRegistration<Image, Graphic> registration("Image", ImageFields::Get());
}  // namespace

}  // namespace engine::ui

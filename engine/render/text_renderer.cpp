/*
 * Draws a line of text as one quad centred on the transform. Rendered() keeps the picture together
 * with the text, font and size it was made from, and makes a new one only when one of these
 * differs. HasContent, Bounds and Draw all go through it, so any of them may be the call that
 * renders, and the setters need only store the value and mark a render change.
 */
#include "engine/render/text_renderer.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/render_changes.hpp"
#include "engine/render/text.hpp"
#include "engine/render/textured_quad.hpp"

namespace engine {

struct TextRendererFields {
  static std::vector<FieldInfo> Get() {
    return {Field("Text", &TextRenderer::_text), Field("Font", &TextRenderer::_font),
            Field("FontSize", &TextRenderer::_fontSize), Field("PixelsPerUnit", &TextRenderer::_pixelsPerUnit),
            Field("Color", &TextRenderer::_color)};
  }
};

void TextRenderer::SetText(std::string text) {
  _text = std::move(text);
  RenderChanges::Mark();
}

void TextRenderer::SetFont(std::shared_ptr<Font> font) {
  _font = std::move(font);
  RenderChanges::Mark();
}

void TextRenderer::SetFontSize(int sizePx) {
  _fontSize = sizePx;
  RenderChanges::Mark();
}

// Colour is no part of what Rendered() compares, so the picture is kept.
void TextRenderer::SetColor(Color color) {
  _color = color;
  RenderChanges::Mark();
}

const std::shared_ptr<const Image>& TextRenderer::Rendered() const {
  // An empty result is kept like any other, so text that cannot be drawn is not tried again until
  // an input changes.
  if (!_rendered || _renderedText != _text || _renderedFont != _font || _renderedSize != _fontSize) {
    // Drawn white and tinted when drawn, so a colour change costs no new picture.
    _rendered = std::make_shared<const Image>(Text::RenderToSurface(_text, _font.get(), _fontSize));
    // These copies must be updated along with the picture, or the next call would render again.
    _renderedText = _text;
    _renderedFont = _font;
    _renderedSize = _fontSize;
  }
  return _rendered;
}

bool TextRenderer::HasContent() const { return !Rendered()->Empty(); }

Vector2 TextRenderer::SizeInUnits() const {
  const auto& image = *Rendered();
  // Guards the division against zero or negative values; a 200x50 picture at 100 per unit measures
  // 2 by 0.5.
  const float ppu = _pixelsPerUnit > 0 ? _pixelsPerUnit : 100.0f;
  return {image.Width() / ppu, image.Height() / ppu};
}

engine::Bounds TextRenderer::Bounds() const {
  const Vector2 half = SizeInUnits() / 2;
  return WorldBoundsOfLocalRect(-half, half);
}

void TextRenderer::Draw(DrawContext& context) const {
  if (!HasContent()) return;
  const auto& m = transform()->LocalToWorldMatrix();
  const Vector2 half = SizeInUnits() / 2;
  TexturedQuad quad;
  // The corners lie half a size either side of the origin, matching the rect that Bounds()
  // reports.
  quad.bottomLeft = m.MultiplyPoint({-half.x, -half.y, 0}).xy();
  quad.bottomRight = m.MultiplyPoint({half.x, -half.y, 0}).xy();
  quad.topLeft = m.MultiplyPoint({-half.x, half.y, 0}).xy();
  // Multiplied with the white picture, this gives the text its colour.
  quad.color = _color;
  AddTexturedQuad(context, Rendered(), Blend(), quad);
}

namespace {
const ComponentRegistration<TextRenderer, Renderer> registration("TextRenderer", TextRendererFields::Get());
}  // namespace

}  // namespace engine

#pragma once
#include <memory>
#include <string>

#include "engine/render/font.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

// One line of text in the world, centred on its transform.
class TextRenderer : public Renderer {
 public:
  const std::string& GetText() const { return _text; }
  void SetText(std::string text);
  const std::shared_ptr<Font>& GetFont() const { return _font; }
  void SetFont(std::shared_ptr<Font> font);
  // Glyph size in pixels of the rendered picture; PixelsPerUnit of those make one world unit.
  int FontSize() const { return _fontSize; }
  void SetFontSize(int sizePx);
  Color GetColor() const { return _color; }
  void SetColor(Color color);

  engine::Bounds Bounds() const override;
  void Draw(DrawContext& context) const override;
  bool HasContent() const override;

 private:
  friend struct TextRendererFields;
  // The rendered line, redone when the text, font or size changed.
  const std::shared_ptr<const Image>& Rendered() const;
  Vector2 SizeInUnits() const;

  std::string _text;
  std::shared_ptr<Font> _font;
  int _fontSize = 48;
  float _pixelsPerUnit = 100.0f;
  Color _color = Color::White();

  mutable std::shared_ptr<const Image> _rendered;
  mutable std::string _renderedText;
  mutable std::shared_ptr<Font> _renderedFont;
  mutable int _renderedSize = 0;
};

}  // namespace engine

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/font.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine::ui {

// A text label: lines split at "\n", each shaped by the render module (Arabic joined and right
// to left, Devanagari clusters), placed in the rectangle by Alignment. The font is an asset
// ("fonts/Comfortaa-Bold"); FontSize is in reference units.
class Text : public Graphic {
 public:
  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  const std::shared_ptr<Font>& GetFont() const { return _font; }
  void SetFont(std::shared_ptr<Font> font) { _font = std::move(font); }
  int FontSize() const { return _fontSize; }
  void SetFontSize(int size) { _fontSize = size; }
  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor alignment) { _alignment = alignment; }

  void Draw(DrawContext& context, const UiDrawArgs& args) const override;

  // The shaped lines at a pixel size, white (the colour is applied when drawing); kept until
  // the text, font or size changes.
  const std::vector<std::shared_ptr<const engine::Image>>& Lines(int sizePx) const;

 private:
  friend struct TextFields;
  std::string _text;
  std::shared_ptr<Font> _font;
  int _fontSize = 32;
  TextAnchor _alignment = TextAnchor::MiddleCenter;

  mutable std::vector<std::shared_ptr<const engine::Image>> _lines;
  mutable std::string _linesText;
  mutable std::shared_ptr<Font> _linesFont;
  mutable int _linesSize = 0;
};

}  // namespace engine::ui

/*
 * Draws a label as one textured quad per non-empty line. Draw turns the font size into whole
 * pixels, takes the line images from Lines and stacks them downwards from a top edge chosen by the
 * alignment. Lines fills a mutable cache keyed by text, font and pixel size, so drawing an
 * unchanged label renders no text again.
 */
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.hpp"
#include "engine/render/text.hpp"

namespace engine::ui {

struct TextFields {
  static std::vector<FieldInfo> Get() {
    return {Field("Text", &Text::_text), Field("Font", &Text::_font), Field("FontSize", &Text::_fontSize),
            Field("Alignment", &Text::_alignment)};
  }
};

namespace {

// 0, 0.5 or 1 of the free space before the text, per axis (y from the top).
Vector2 AlignmentFactors(TextAnchor a) {
  // Relies on the enum's order of three columns by three rows: LowerCenter is 7, so 7 % 3 = 1
  // gives 0.5 across and 7 / 3 = 2 gives 1 down.
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

const std::vector<std::shared_ptr<const engine::Image>>& Text::Lines(int sizePx) const {
  if (_linesText == _text && _linesFont == _font && _linesSize == sizePx) return _lines;
  _lines.clear();
  _linesText = _text;
  _linesFont = _font;
  _linesSize = sizePx;
  // The key is already stored, so a label without a font keeps an empty list until something
  // changes.
  if (!_font) return _lines;
  std::size_t start = 0;
  // The <= lets a text that is empty or ends in a newline yield a last empty line, which Draw
  // counts in the height.
  while (start <= _text.size()) {
    const std::size_t end = std::min(_text.find('\n', start), _text.size());
    const std::string_view line(_text.data() + start, end - start);
    _lines.push_back(std::make_shared<const engine::Image>(engine::Text::RenderToSurface(line, _font.get(), sizePx)));
    start = end + 1;
  }
  return _lines;
}

void Text::Draw(DrawContext& context, const UiDrawArgs& args) const {
  const Rect rect = args.rect;
  const int sizePx = std::max(1, static_cast<int>(std::lround(static_cast<float>(_fontSize) * args.scale)));
  const auto& lines = Lines(sizePx);
  if (lines.empty()) return;
  // An empty line still takes a line's height.
  const float emptyLine = static_cast<float>(sizePx) * 1.2f;
  float total = 0;
  for (const auto& l : lines) total += l->Empty() ? emptyLine : static_cast<float>(l->Height());
  const Vector2 align = AlignmentFactors(_alignment);
  // Screen y grows upwards, so the first line starts at the upper edge less its share of the free
  // space: height 100, total 40 and middle alignment start 30 below the edge. Taller text makes
  // that share negative and starts above it.
  float top = rect.y + rect.height - (rect.height - total) * align.y;
  for (const auto& l : lines) {
    const float height = l->Empty() ? emptyLine : static_cast<float>(l->Height());
    if (!l->Empty()) {
      const float width = static_cast<float>(l->Width());
      const float left = rect.x + (rect.width - width) * align.x;
      AddUiQuad(context, l, {std::round(left), std::round(top - height), width, height}, {0, 0, 1, 1}, args.color,
                args.clip);
    }
    top -= height;
  }
}

namespace {
const ComponentRegistration<Text, Graphic> registration("Text", TextFields::Get());
}  // namespace

}  // namespace engine::ui

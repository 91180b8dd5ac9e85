#pragma once
#include <memory>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/render/image.hpp"

namespace engine {

class Font;

enum class TextDirection { LeftToRight, RightToLeft };

// The writing system of a text, from its first letter that has one.
struct TextScript {
  TextDirection direction = TextDirection::LeftToRight;
  const char* isoCode = "Latn";  // ISO 15924, as HarfBuzz names scripts
  static TextScript Detect(std::string_view utf8);
};

// Shapes text with HarfBuzz (Arabic joined and right to left, Devanagari clusters) and
// renders one line into a picture, used by text renderers and the UI.
class Text {
 public:
  // An empty picture when there is no font, no text or the font cannot draw it.
  static Image RenderToSurface(std::string_view utf8, const Font* font, int sizePx, Color color = Color::White());
};

}  // namespace engine

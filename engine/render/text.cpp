/*
 * Renders a line of UTF-8 text into an Image through SDL_ttf. TextScript::Detect decodes code
 * points until one belongs to a script it knows, and RenderToSurface hands that direction and
 * script to the face before rendering. One script holds for the whole line, so in mixed text the
 * first recognised letter decides.
 */
#include "engine/render/text.hpp"

#include <string>

#include "engine/log/log.hpp"
#include "engine/render/detail/sdl/font_faces.hpp"
#include "engine/render/detail/sdl/surface_image.hpp"
#include "engine/render/font.hpp"

namespace engine {
namespace {

// Decodes one UTF-8 sequence at `i` and moves past it; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // Keeps the payload bits of the lead byte: 0xC3 has one byte to follow and leaves 3; with 0xA9
  // after it, 3 << 6 | 0x29 is 0xE9.
  char32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so it is read next as a start of its own.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

bool IsArabic(char32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
         (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

Uint8 Channel(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

TextScript TextScript::Detect(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, i);
    if (IsArabic(c)) return {TextDirection::RightToLeft, "Arab"};
    if (c >= 0x0590 && c <= 0x05FF) return {TextDirection::RightToLeft, "Hebr"};
    if (c >= 0x0900 && c <= 0x097F) return {TextDirection::LeftToRight, "Deva"};
    if (c >= 0x0400 && c <= 0x04FF) return {TextDirection::LeftToRight, "Cyrl"};
    // Latin letters end the search with the defaults, while digits, spaces and punctuation are
    // passed over: "2024 Привет" is found to be Cyrillic.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F)) return {};
  }
  return {};
}

Image Text::RenderToSurface(std::string_view utf8, const Font* font, int sizePx, Color color) {
  if (!font || utf8.empty() || sizePx <= 0) return Image(0, 0, {});
  TTF_Font* face = font->OpenedFaces().At(sizePx);
  if (!face) return Image(0, 0, {});
  const TextScript script = TextScript::Detect(utf8);
  // Set on every call, because the face keeps the direction and script of the text before.
  TTF_SetFontDirection(face, script.direction == TextDirection::RightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(face, script.isoCode);
  // SDL_ttf needs a terminated string, which a string_view does not promise.
  const std::string text(utf8);
  const SDL_Color sdlColor{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(face, text.c_str(), sdlColor);
  if (!rendered) {
    Log::Warning("Text could not be drawn with " + font->File() + ": " + TTF_GetError());
    return Image(0, 0, {});
  }
  Image image = sdl::ImageFromSurface(rendered);
  // The image holds its own copy of the pixels by now.
  SDL_FreeSurface(rendered);
  return image;
}

}  // namespace engine

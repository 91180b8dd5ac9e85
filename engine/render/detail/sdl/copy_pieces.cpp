#include "engine/render/detail/sdl/copy_pieces.hpp"

#include <algorithm>

namespace engine::sdl {
namespace {

// Large enough that a sprite splits into few blits, small enough to follow its outline.
constexpr int kTile = 32;

enum class Kind : std::uint8_t { Clear, Opaque, Mixed };

Kind KindOf(const std::uint32_t* argb, int pitch, int x0, int y0, int w, int h) {
  // Every pixel's alpha ANDed and ORed: all 255, or none shown.
  std::uint32_t all = 0xFFFFFFFFu, any = 0;
  for (int y = y0; y < y0 + h; ++y) {
    const std::uint32_t* row = argb + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = x0; x < x0 + w; ++x) {
      all &= row[x];
      any |= row[x];
    }
    if ((any >> 24) != 0 && (all >> 24) != 0xFF) return Kind::Mixed;
  }
  if ((any >> 24) == 0) return Kind::Clear;
  return (all >> 24) == 0xFF ? Kind::Opaque : Kind::Mixed;
}

}  // namespace

std::vector<CopyPiece> PiecesOf(const std::uint32_t* argb, int width, int height, int pitch) {
  std::vector<CopyPiece> pieces;
  const int columns = (width + kTile - 1) / kTile;
  std::vector<Kind> kinds(static_cast<std::size_t>(columns));
  // Pieces of the tile row above, which a run of the same span and kind extends downwards.
  std::vector<std::size_t> above, current;
  for (int y = 0; y < height; y += kTile) {
    const int h = std::min(kTile, height - y);
    for (int c = 0; c < columns; ++c)
      kinds[static_cast<std::size_t>(c)] = KindOf(argb, pitch, c * kTile, y, std::min(kTile, width - c * kTile), h);
    current.clear();
    for (int c = 0; c < columns;) {
      const Kind kind = kinds[static_cast<std::size_t>(c)];
      int end = c + 1;
      while (end < columns && kinds[static_cast<std::size_t>(end)] == kind) ++end;
      if (kind != Kind::Clear) {
        const SDL_Rect span{c * kTile, y, std::min(end * kTile, width) - c * kTile, h};
        const bool opaque = kind == Kind::Opaque;
        const auto same = std::ranges::find_if(above, [&](std::size_t i) {
          const SDL_Rect& r = pieces[i].rect;
          return pieces[i].opaque == opaque && r.x == span.x && r.w == span.w;
        });
        if (same != above.end()) {
          pieces[*same].rect.h += h;
          current.push_back(*same);
        } else {
          pieces.push_back({span, opaque});
          current.push_back(pieces.size() - 1);
        }
      }
      c = end;
    }
    std::swap(above, current);
  }
  return pieces;
}

}  // namespace engine::sdl

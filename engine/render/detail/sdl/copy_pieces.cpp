#include "engine/render/detail/sdl/copy_pieces.hpp"

#include <algorithm>

namespace engine::sdl {

PieceFinder::PieceFinder(int width) : _width(width), _kinds(static_cast<std::size_t>((width + kTile - 1) / kTile)) {}

void PieceFinder::Add(const std::uint32_t* argb, int height, int pitch) {
  for (int y = 0; y < height; y += kTile)
    AddTileRow(argb + static_cast<std::ptrdiff_t>(y) * pitch, std::min(kTile, height - y), pitch);
}

void PieceFinder::AddTileRow(const std::uint32_t* argb, int h, int pitch) {
  // Every pixel's alpha ANDed and ORed: all 255, or none shown.
  const auto kindOf = [&](int x0, int w) {
    std::uint32_t all = 0xFFFFFFFFu, any = 0;
    for (int y = 0; y < h; ++y) {
      const std::uint32_t* row = argb + static_cast<std::ptrdiff_t>(y) * pitch;
      for (int x = x0; x < x0 + w; ++x) {
        all &= row[x];
        any |= row[x];
      }
      if ((any >> 24) != 0 && (all >> 24) != 0xFF) return Kind::Mixed;
    }
    if ((any >> 24) == 0) return Kind::Clear;
    return (all >> 24) == 0xFF ? Kind::Opaque : Kind::Mixed;
  };
  const int columns = static_cast<int>(_kinds.size());
  for (int c = 0; c < columns; ++c)
    _kinds[static_cast<std::size_t>(c)] = kindOf(c * kTile, std::min(kTile, _width - c * kTile));
  _current.clear();
  for (int c = 0; c < columns;) {
    const Kind kind = _kinds[static_cast<std::size_t>(c)];
    int end = c + 1;
    while (end < columns && _kinds[static_cast<std::size_t>(end)] == kind) ++end;
    if (kind != Kind::Clear) {
      const SDL_Rect span{c * kTile, _rows, std::min(end * kTile, _width) - c * kTile, h};
      const bool opaque = kind == Kind::Opaque;
      const auto same = std::ranges::find_if(_above, [&](std::size_t i) {
        const SDL_Rect& r = _pieces[i].rect;
        return _pieces[i].opaque == opaque && r.x == span.x && r.w == span.w;
      });
      if (same != _above.end()) {
        _pieces[*same].rect.h += h;
        _current.push_back(*same);
      } else {
        _pieces.push_back({span, opaque});
        _current.push_back(_pieces.size() - 1);
      }
    }
    c = end;
  }
  std::swap(_above, _current);
  _rows += h;
}

std::vector<CopyPiece> PiecesOf(const std::uint32_t* argb, int width, int height, int pitch) {
  PieceFinder finder(width);
  finder.Add(argb, height, pitch);
  return finder.Take();
}

}  // namespace engine::sdl

/*
 * Remembers, tile by tile, where a frame was drawn over its background, so the next one lays
 * background again only there. Begin turns the marks since the last Begin into rects, returns them
 * as the background owed and clears the grid. Drawn then marks tiles as pieces land; a draw it is
 * not told of would still show in the next frame.
 */
#include "engine/render/detail/sdl/kept_background.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/render/detail/sdl/rect_inside.hpp"

namespace engine::sdl {

std::vector<SDL_Rect> KeptBackground::Begin(SDL_Surface* frame, const SDL_Rect& area, std::uint32_t pixel) {
  const bool same = _valid && frame->pixels == _pixels && frame->w == _width && frame->h == _height &&
                    frame->pitch == _pitch && SDL_RectEquals(&area, &_area) && pixel == _pixel;
  std::vector<SDL_Rect> owed;
  // The marks are read before the grid is resized and zeroed below. Any mismatch owes the whole
  // frame, cut to the area.
  for (const SDL_Rect& rect : same ? DrawnRects() : std::vector<SDL_Rect>{{0, 0, frame->w, frame->h}}) {
    const SDL_Rect inside = Inside(rect, area);
    if (inside.w > 0 && inside.h > 0) owed.push_back(inside);
  }
  _valid = true;
  _pixels = frame->pixels;
  _width = frame->w;
  _height = frame->h;
  _pitch = frame->pitch;
  _area = area;
  _pixel = pixel;
  _columns = (frame->w + kTileWidth - 1) / kTileWidth;
  _rows = (frame->h + kTileHeight - 1) / kTileHeight;
  _drawn.assign(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows), 0);
  return owed;
}

void KeptBackground::Drawn(const SDL_Rect& rect) {
  // Told for every piece drawn: worked out here rather than through SDL's rect calls.
  const int left = std::max(rect.x, 0), right = std::min(rect.x + rect.w, _width);
  const int top = std::max(rect.y, 0), bottom = std::min(rect.y + rect.h, _height);
  if (left >= right || top >= bottom) return;
  // A tile touched by one pixel is marked whole; right - 1 keeps a rect ending on a tile edge out
  // of the next tile.
  const int firstColumn = left / kTileWidth, lastColumn = (right - 1) / kTileWidth;
  for (int row = top / kTileHeight; row <= (bottom - 1) / kTileHeight; ++row) {
    auto* tiles = _drawn.data() + static_cast<std::ptrdiff_t>(row) * _columns;
    std::fill(tiles + firstColumn, tiles + lastColumn + 1, std::uint8_t{1});
  }
}

std::vector<SDL_Rect> KeptBackground::DrawnRects() const {
  // Runs of drawn tiles along each row of tiles, a run carried down while the row below has
  // the very same one: rects that do not overlap.
  std::vector<SDL_Rect> rects, open, carried;
  for (int row = 0; row < _rows; ++row) {
    const std::uint8_t* tiles = _drawn.data() + static_cast<std::ptrdiff_t>(row) * _columns;
    carried.clear();
    std::size_t above = 0;
    for (int column = 0; column < _columns;) {
      if (!tiles[column]) {
        ++column;
        continue;
      }
      const int first = column;
      while (column < _columns && tiles[column]) ++column;
      SDL_Rect run{first * kTileWidth, row * kTileHeight, (column - first) * kTileWidth, kTileHeight};
      // Both lists go left to right, so open runs left of this one have no match and are finished.
      for (; above < open.size() && open[above].x < run.x; ++above) rects.push_back(open[above]);
      // Columns 0-2 marked in two rows give one rect two tiles high; 0-1 in the third row starts
      // another.
      if (above < open.size() && open[above].x == run.x && open[above].w == run.w) {
        run = open[above++];
        run.h += kTileHeight;
      }
      carried.push_back(run);
    }
    rects.insert(rects.end(), open.begin() + static_cast<std::ptrdiff_t>(above), open.end());
    std::swap(open, carried);
  }
  rects.insert(rects.end(), open.begin(), open.end());
  return rects;
}

}  // namespace engine::sdl

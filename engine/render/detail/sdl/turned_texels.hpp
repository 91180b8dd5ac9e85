#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <SDL.h>

#include <optional>

namespace engine::sdl {

// A picture of `width` x `height` pixels turned clockwise about `pivot` (from its top-left) as
// SDL's software renderer turns it: the pixels the turned picture covers and, for each, the
// upright pixel it shows, stepped in SDL's 16.16 fixed point from SDL's own sines, so a turned
// sprite looks the same drawn by our blitter or by SDL's.
class TurnedTexels {
 public:
  // None for a turn by a whole number of right angles, which SDL takes another way.
  static std::optional<TurnedTexels> Of(int width, int height, double angleDegrees, SDL_FPoint pivot, bool mirrorX,
                                        bool mirrorY);

  // Where the turned picture lies, from the upright picture's top-left.
  const SDL_Rect& Bounds() const { return _bounds; }
  // Of `count` pixels of row `y` of Bounds() from its column `first`, those the turned picture
  // shows (one run: a straight line crosses the picture once): calls `texel(column, row)` with
  // the upright pixel each shows, in order, and gives the first of them (from `first`). None
  // outside them: there SDL blends clear pixels, which change nothing.
  template <class Texel>
  int Row(int y, int first, int count, Texel&& texel) const {
    const SDL_Point start = RowStart(y, first);
    const auto inside = [&](int x) {
      return static_cast<unsigned>((start.x + _cosine * x) >> 16) < static_cast<unsigned>(_width) &&
             static_cast<unsigned>((start.y + _sine * x) >> 16) < static_cast<unsigned>(_height);
    };
    int begin = 0, end = count;
    while (begin < end && !inside(begin)) ++begin;
    while (end > begin && !inside(end - 1)) --end;
    int stepX = start.x + _cosine * begin, stepY = start.y + _sine * begin;
    for (int x = begin; x < end; ++x) {
      const int column = stepX >> 16, row = stepY >> 16;
      texel(_mirrorX ? _width - 1 - column : column, _mirrorY ? _height - 1 - row : row);
      stepX += _cosine;
      stepY += _sine;
    }
    return begin;
  }

 private:
  TurnedTexels() = default;
  // Where in the upright picture (16.16) pixel `first` of row `y` of Bounds() looks.
  SDL_Point RowStart(int y, int first) const;

  int _width = 0, _height = 0;
  bool _mirrorX = false, _mirrorY = false;
  SDL_FPoint _pivot{};
  SDL_Rect _bounds{};
  int _sine = 0, _cosine = 0;    // 16.16
  int _pivotX = 0, _pivotY = 0;  // 16.16
};

}  // namespace engine::sdl

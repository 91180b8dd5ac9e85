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
  // The pixels of one row of Bounds() the turned picture shows: one run, since a straight line
  // crosses the picture once. Outside it SDL blends clear pixels, which change nothing.
  struct Span {
    int begin = 0, end = 0;  // from the column the row was asked from
    SDL_Point at{};          // the upright pixel `begin` shows (16.16), mirrors folded in
    SDL_Point step{};        // how far that moves from one pixel to the next (16.16)
    bool IsEmpty() const { return begin >= end; }
  };
  // Of `count` pixels of row `y` of Bounds() from its column `first`, those the turned picture
  // shows: pixel `begin + i` shows upright pixel ((at.x + i * step.x) >> 16, (at.y + i * step.y)
  // >> 16). Found from where the row crosses the picture's edges, not by trying every pixel.
  Span Row(int y, int first, int count) const;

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

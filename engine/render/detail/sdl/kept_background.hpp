#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::sdl {

// Where the frame may hold something other than the background, from one frame to the next.
// The frame's pixels stay as they were drawn between frames, so where nothing was drawn over
// the background last time it is still there: the next frame owes it only where something
// was drawn (the clouds, the barn), not over all of an empty sky.
class KeptBackground {
 public:
  // Starts a frame of `area` of `frame` over `pixel`: what it owes the background. All of the
  // area, unless the last frame was laid into the same pixels with the same background and
  // area and every draw onto it was told here.
  std::vector<SDL_Rect> Begin(SDL_Surface* frame, const SDL_Rect& area, std::uint32_t pixel);
  // Something is drawn within `rect` of the frame in this frame.
  void Drawn(const SDL_Rect& rect);
  // The frame's pixels are no longer what the last frame left (a new surface, a clear): the
  // next frame owes all of its area.
  void Forget() { _valid = false; }

 private:
  // What was drawn on is kept in tiles of the frame: a few rects to lay again, not one a draw.
  static constexpr int kTileWidth = 32, kTileHeight = 16;

  std::vector<SDL_Rect> DrawnRects() const;

  bool _valid = false;
  const void* _pixels = nullptr;
  int _width = 0, _height = 0, _pitch = 0;
  SDL_Rect _area{};
  std::uint32_t _pixel = 0;
  int _columns = 0, _rows = 0;
  std::vector<std::uint8_t> _drawn;  // one a tile, row after row
};

}  // namespace engine::sdl

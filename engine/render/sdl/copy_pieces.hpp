#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::sdl {

// A rectangle of a picture to blit on its own: fully opaque pixels are copied outright,
// which the software renderer does several times faster than blending them.
struct CopyPiece {
  SDL_Rect rect{};
  bool opaque = false;
};

// Tiles of the picture, fully transparent ones left out, neighbours of the same kind merged
// into larger rects. `pitch` counts pixels; pixels are ARGB8888.
std::vector<CopyPiece> PiecesOf(const std::uint32_t* argb, int width, int height, int pitch);

}  // namespace engine::sdl

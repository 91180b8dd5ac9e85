#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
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

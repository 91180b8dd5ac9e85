#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/image.hpp"

namespace engine::sdl {

// A copy of the surface's pixels as RGBA; an empty picture when SDL cannot convert it.
Image ImageFromSurface(SDL_Surface* surface);
// The same pixels as RGBA rows, packed; empty when SDL cannot convert them.
std::vector<std::uint8_t> RgbaFromSurface(SDL_Surface* surface);
// Writes the surface's pixels into `pixels` (rows `pitch` bytes apart, room for the surface's
// size) as the software renderer's ARGB8888; false when SDL cannot convert them.
bool ArgbInto(SDL_Surface* surface, void* pixels, int pitch);
// One row of RGBA32 pixels (bytes R, G, B, A) written as ARGB8888.
void RgbaRowIntoArgb(const std::uint8_t* rgba, std::uint32_t* argb, int count);

}  // namespace engine::sdl

#pragma once
#include <SDL.h>

#include "engine/render/image.hpp"

namespace engine::sdl {

// A copy of the surface's pixels as RGBA; an empty picture when SDL cannot convert it.
Image ImageFromSurface(SDL_Surface* surface);

}  // namespace engine::sdl

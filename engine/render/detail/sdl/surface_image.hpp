#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <SDL.h>

#include "engine/render/image.hpp"

namespace engine::sdl {

// A copy of the surface's pixels as RGBA; an empty picture when SDL cannot convert it.
Image ImageFromSurface(SDL_Surface* surface);

}  // namespace engine::sdl

#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <SDL.h>

namespace engine::sdl {

// The part of `rect` inside `bounds`; empty when none.
inline SDL_Rect Inside(const SDL_Rect& rect, const SDL_Rect& bounds) {
  SDL_Rect both{};
  return SDL_IntersectRect(&rect, &bounds, &both) ? both : SDL_Rect{};
}

}  // namespace engine::sdl

#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <SDL.h>

#include <optional>
#include <span>

namespace engine::sdl {

// An upright rectangle of one colour on screen (frame pixels), as two triangles. SDL's
// software renderer fills those split along the diagonal from the top-left to the bottom-right
// corner as a rectangle; split the other way, as two triangles, each blended as a picture of
// its own: other pixels.
struct FilledRect {
  SDL_FRect rect{};
  SDL_Color color{};
  bool asTriangles = false;
};

// Null for anything else.
std::optional<FilledRect> FilledRectOf(std::span<const SDL_Vertex> vertices, std::span<const int> indices);

}  // namespace engine::sdl

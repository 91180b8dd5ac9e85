#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <SDL.h>

#include <optional>
#include <span>

namespace engine::sdl {

// An upright rectangle of one colour on screen (frame pixels), as two triangles split along
// the diagonal from its top-left to its bottom-right corner: SDL's software renderer fills
// those as a rectangle, and only those (split the other way it fills two triangles).
struct FilledRect {
  SDL_FRect rect{};
  SDL_Color color{};
};

// Null for anything else.
std::optional<FilledRect> FilledRectOf(std::span<const SDL_Vertex> vertices, std::span<const int> indices);

}  // namespace engine::sdl

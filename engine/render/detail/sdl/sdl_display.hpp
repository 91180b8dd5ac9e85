#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <SDL.h>

namespace engine::sdl {

// What the open display holds; all null while it is closed.
struct DisplayHandles {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // headless target
};

const DisplayHandles& Handles();

}  // namespace engine::sdl

namespace engine::sdl {

// Draws and presents the frame when the display is open and the picture may have changed
// (headless: when a drawn frame was asked for).
void DrawFrameIfNeeded();

}  // namespace engine::sdl

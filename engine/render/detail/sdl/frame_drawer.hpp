#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <SDL.h>

#include <cstdint>

namespace engine::sdl {

// What the picture depends on besides the pixels of the assets; when it is the same as at
// the last drawn frame, drawing again would give the same picture.
struct SceneSignature {
  std::uint64_t changes = 0;
  std::uint64_t poseVersions = 0;
  std::size_t renderers = 0;
  int width = 0, height = 0;
  bool operator==(const SceneSignature&) const = default;
};

SceneSignature CurrentSignature();

// Clears to the main camera's background, draws every visible renderer in order, then the
// screen overlays.
// Returns the number of SDL draw calls.
int DrawScene(SDL_Renderer* renderer, int height);
// The next frame is not taken for a zoom's, whatever the camera showed before (a new display).
void ForgetZoom();
// The frame's pixels are not what the last frame left (a new display or surface): the next
// frame lays all of its background.
void ForgetKeptBackground();

}  // namespace engine::sdl

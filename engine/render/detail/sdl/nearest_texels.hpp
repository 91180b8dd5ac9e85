#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <vector>

namespace engine::sdl {

// For each of `pixels` pixels, the texel of `texels` it shows when scaled to the nearest texel
// as SDL scales: stepping in 16.16 fixed point from the middle of the first pixel, so a sprite
// looks the same drawn from a scaled copy, by our blitter or by SDL's.
void NearestTexels(int texels, int pixels, std::vector<int>& out);

}  // namespace engine::sdl

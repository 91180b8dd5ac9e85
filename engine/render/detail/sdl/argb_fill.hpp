#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <cstdint>

#include "engine/render/detail/sdl/argb_blend.hpp"

namespace engine::sdl {

// Blends the colour `argb` over `size` pixels of `target` (a pitch in pixels), four at a time,
// giving the very pixels SDL's software renderer gives filling a rectangle with it: the colour
// premultiplied by its alpha, what is there weighed by the rest, each step rounded down. A
// target without `alpha` (RGB888) gets its top byte cleared, as SDL leaves it.
void FillArgbOver(std::uint32_t* target, int targetPitch, ArgbRect size, std::uint32_t argb, bool alpha = true);

}  // namespace engine::sdl

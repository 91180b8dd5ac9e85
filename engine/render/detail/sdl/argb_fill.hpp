#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <cstdint>

#include "engine/render/detail/sdl/argb_blend.hpp"

namespace engine::sdl {

// How SDL's software renderer rounds a colour blended over the frame: filling a rectangle it
// divides each product by 255; blending a picture of the colour (how it fills a triangle) it
// shifts each down by 8, and a clear colour leaves the frame as it is.
enum class FillRounding : std::uint8_t { Divided, Shifted };

// Blends the colour `argb` over `size` pixels of `target` (a pitch in pixels), four at a time,
// giving the very pixels SDL gives: the colour premultiplied by its alpha, what is there
// weighed by the rest, each step rounded down as `rounding` says; an opaque colour is stored.
// A target without `alpha` (RGB888) gets its top byte cleared, as SDL's rectangle fill leaves it.
void FillArgbOver(std::uint32_t* target, int targetPitch, ArgbRect size, std::uint32_t argb, FillRounding rounding,
                  bool alpha = true);

}  // namespace engine::sdl

#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/detail/sdl/argb_blend.hpp"

namespace engine::sdl {

// A triangle of a picture as SDL's software renderer takes it from SDL_RenderGeometry: its
// corners in half pixels (each cut to a whole pixel towards zero, then doubled), the texel at
// each (its texture coordinate times the picture's size, cut towards zero) and its colour.
struct TexturedTriangle {
  SDL_Point corners[3];
  SDL_Point texels[3];
  SDL_Color color;
};

// The triangles SDL makes of `vertices` and `indices` on a picture `width` x `height`, into
// `triangles`. False when SDL would draw them another way, or not at all: a triangle whose
// colour changes across it, one that may be half of a rectangle (SDL blits a pair of those as
// a rectangle), texture coordinates outside the picture, indices outside the vertices, corners
// so far off that SDL's arithmetic overflows.
bool TexturedTrianglesOf(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int width, int height,
                         std::vector<TexturedTriangle>& triangles);

// The pixels SDL may touch filling `triangle`: whole pixels whose centres lie inside the
// rectangle of its corners.
SDL_Rect TriangleBounds(const TexturedTriangle& triangle);

// Where a triangle is filled: the frame (ARGB8888, or RGB888 when `alpha` is false; a pitch in
// pixels) and the part of it that may be drawn on.
struct TriangleTarget {
  std::uint32_t* pixels;
  int pitch;
  bool alpha;
  SDL_Rect clip;
};

// Fills `triangle` with texels of `picture` (ARGB8888, a pitch in pixels) blended over the
// target, giving SDL's very pixels: every pixel whose centre lies inside by its top-left rule,
// the texel its barycentric weights pick, tinted by the colour and blended as its generic
// blitter blends; replacing, the texels are stored as they are (SDL's unblended fill of an
// untinted triangle), the colour left out. `columns` is scratch.
void FillTexturedTriangle(const std::uint32_t* picture, int picturePitch, const TriangleTarget& target,
                          const TexturedTriangle& triangle, ArgbBlend blend, std::vector<int>& columns);

}  // namespace engine::sdl

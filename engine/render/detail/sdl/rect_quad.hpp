#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <SDL.h>

#include <optional>
#include <span>

#include "engine/render/detail/sdl/scaled_texture_cache.hpp"

namespace engine::sdl {

// Two triangles that show an upright rectangle of a texture on screen, in pixels (rows run
// down), one colour for all corners. `origin` is where the texture rect's top-left corner
// lands; `across` and `down` run along its top and left edges, so a mirror or a turn shows
// in their directions.
struct RectQuad {
  SDL_FPoint origin{}, across{}, down{};
  float uMin = 0, uMax = 0, vMin = 0, vMax = 0;
  SDL_Color color{};
};

// Null for anything else: a mesh, a colour gradient, a texture mapped at a slant.
std::optional<RectQuad> RectQuadOf(std::span<const SDL_Vertex> vertices, std::span<const int> indices);

// How the quad can be drawn as an image copy: which pixels of the image at what size and
// mirroring (`key`), and where. An upright one lands on whole pixels from (left, top); a
// turned one is turned about `center` by `angleDegrees` clockwise on screen.
struct RectDraw {
  ScaledCopyKey key;
  bool turned = false;
  int left = 0, top = 0;
  SDL_FPoint center{};
  double angleDegrees = 0;
  // When the quad shows part of a texel at an edge: the image is drawn whole and only this
  // screen rect of it shows.
  std::optional<SDL_Rect> clip;
  // The size it has wherever it lies between pixels: an upright quad gliding across them
  // spans one pixel more or fewer now and then, which would leave it no steady copy.
  int glidingWidth = 0, glidingHeight = 0;
  // False when the image's own pixels land at their own size, unmirrored and untinted.
  bool NeedsCopy() const {
    return key.sourceWidth != key.width || key.sourceHeight != key.height || key.flipX || key.flipY ||
           key.tint != ScaledCopyKey{}.tint;
  }
};

// Null when it cannot be drawn so: sheared, empty on screen, showing anything outside the
// image, or turned and showing part of a texel.
std::optional<RectDraw> RectDrawOf(const RectQuad& quad, int imageWidth, int imageHeight);

// An upright quad drawn as the whole image placed where the quad's mapping puts it, shown only
// inside the quad: how a scrolled texture's piece is drawn, whose size on screen then does not
// change as the texture scrolls, so that one scaled copy serves every frame. Null when not
// upright or showing anything outside the image.
std::optional<RectDraw> ClippedWholeImage(const RectQuad& quad, int imageWidth, int imageHeight);

}  // namespace engine::sdl

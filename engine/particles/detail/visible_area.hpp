#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_PARTICLES
#error "engine/particles/detail/ is private to engine_particles: include its public headers (engine/particles/*.hpp)"
#endif
#include <cstddef>
#include <memory>

#include "engine/core/math.hpp"

namespace engine {

class Image;
class Sprite;

// The part of a picture's rect that is not fully transparent, as fractions of the rect from
// its left and from its top. A particle is drawn over this part only: its clear margins would
// cost a blend of every pixel for nothing (a letter fills about a quarter of its picture).
struct VisibleArea {
  float left = 0;
  float top = 0;
  float right = 1;
  float bottom = 1;
  bool Empty() const { return right <= left || bottom <= top; }
};

// `rect` in pixels of the image, origin at its bottom-left, as a sprite's. Measured once per
// picture and rect, and kept while the picture lives.
VisibleArea VisibleAreaOf(const std::shared_ptr<const Image>& image, Rect rect);

// Measuring reads a picture back from the renderer (about 1.5 ms for 512x512): done on the
// frame of a system's first burst, a tap would wait for it. A picture read from a scene or
// template file is measured ahead instead, once it is decoded: as its scene finishes loading,
// or (read later, or decoded later) one a frame.
void MeasureAhead(const std::shared_ptr<Sprite>& sprite);
void MeasureDecodedAhead(std::size_t atMost);
void ForgetMeasuresAhead();

}  // namespace engine

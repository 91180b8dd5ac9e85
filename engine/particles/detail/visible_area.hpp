#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_PARTICLES
#error "engine/particles/detail/ is private to engine_particles: include its public headers (engine/particles/*.hpp)"
#endif
#include <memory>

#include "engine/core/math.hpp"

namespace engine {

class Image;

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

}  // namespace engine

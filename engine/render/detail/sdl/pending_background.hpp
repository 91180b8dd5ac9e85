#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/detail/sdl/kept_background.hpp"

namespace engine::sdl {

// The part of the frame still owed the camera's background colour. The background is laid
// lazily: where an opaque piece is copied over it whole, it is never filled at all (the
// ground, the hills), saving a pass over much of the frame; anywhere else it is filled just
// before something is drawn there, so every pixel ends as it would after filling first.
class PendingBackground {
 public:
  // `area` of `frame` (the scene's clip) is owed `pixel`, in the frame's own format.
  PendingBackground(SDL_Surface* frame, const SDL_Rect& area, std::uint32_t pixel);
  // `owed` rects of `frame` (within it, not overlapping) are owed `pixel`; every rect drawn
  // over is told to `kept`, when there is one.
  PendingBackground(SDL_Surface* frame, std::vector<SDL_Rect> owed, std::uint32_t pixel, KeptBackground* kept);

  // `rect` is about to be overwritten whole: nothing needs filling there any more.
  void Cover(const SDL_Rect& rect) { Take(rect, false); }
  // Something is about to be drawn over `rect`: the background is laid there first (over
  // the whole width of what is owed in its rows).
  void Uncover(const SDL_Rect& rect) { Take(rect, true); }
  // Lays the background wherever nothing covered it.
  void FillRest();

  // What is still owed, as rects that do not overlap.
  std::span<const SDL_Rect> Owed() const { return _owed; }

 private:
  void Take(const SDL_Rect& rect, bool fill);
  void Fill(const SDL_Rect& rect);

  SDL_Surface* _frame;
  std::uint32_t _pixel;
  KeptBackground* _drawnOn = nullptr;
  std::vector<SDL_Rect> _owed;
  std::vector<SDL_Rect> _left;  // scratch, kept to avoid an allocation per call
};

}  // namespace engine::sdl

#include "engine/render/detail/sdl/pending_background.hpp"

#include <algorithm>
#include <utility>

namespace engine::sdl {

PendingBackground::PendingBackground(SDL_Surface* frame, const SDL_Rect& area, std::uint32_t pixel)
    : _frame(frame), _pixel(pixel) {
  const SDL_Rect bounds{0, 0, frame->w, frame->h};
  SDL_Rect owed{};
  if (SDL_IntersectRect(&area, &bounds, &owed)) _owed.push_back(owed);
}

PendingBackground::PendingBackground(SDL_Surface* frame, std::vector<SDL_Rect> owed, std::uint32_t pixel,
                                     KeptBackground* kept)
    : _frame(frame), _pixel(pixel), _drawnOn(kept), _owed(std::move(owed)) {}

void PendingBackground::Take(const SDL_Rect& rect, bool fill) {
  if (_drawnOn) _drawnOn->Drawn(rect);
  const auto meets = [&rect](const SDL_Rect& owed) {
    return owed.x < rect.x + rect.w && rect.x < owed.x + owed.w && owed.y < rect.y + rect.h && rect.y < owed.y + owed.h;
  };
  // Most draws land where nothing is owed any more.
  if (std::none_of(_owed.begin(), _owed.end(), meets)) return;
  _left.clear();
  for (const SDL_Rect& owed : _owed) {
    const int top = std::max(owed.y, rect.y), bottom = std::min(owed.y + owed.h, rect.y + rect.h);
    const int left = std::max(owed.x, rect.x), right = std::min(owed.x + owed.w, rect.x + rect.w);
    if (top >= bottom || left >= right) {
      _left.push_back(owed);
      continue;
    }
    if (top > owed.y) _left.push_back({owed.x, owed.y, owed.w, top - owed.y});
    if (bottom < owed.y + owed.h) _left.push_back({owed.x, bottom, owed.w, owed.y + owed.h - bottom});
    if (fill) {
      // Laid across the owed part's whole width: nothing is drawn on an owed pixel yet, so
      // laying it early is never wrong, and the owed part stays in few pieces.
      Fill({owed.x, top, owed.w, bottom - top});
      continue;
    }
    if (left > owed.x) _left.push_back({owed.x, top, left - owed.x, bottom - top});
    if (right < owed.x + owed.w) _left.push_back({right, top, owed.x + owed.w - right, bottom - top});
  }
  std::swap(_owed, _left);
}

void PendingBackground::FillRest() {
  for (const SDL_Rect& owed : _owed) Fill(owed);
  _owed.clear();
}

void PendingBackground::Fill(const SDL_Rect& rect) {
  // The software renderer keeps its clip on the surface; SDL's fill (the one it fills with
  // itself) must not be narrowed by it.
  SDL_Rect clip{};
  SDL_GetClipRect(_frame, &clip);
  SDL_SetClipRect(_frame, nullptr);
  SDL_FillRect(_frame, &rect, _pixel);
  SDL_SetClipRect(_frame, &clip);
}

}  // namespace engine::sdl

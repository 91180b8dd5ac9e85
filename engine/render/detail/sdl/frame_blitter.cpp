#include "engine/render/detail/sdl/frame_blitter.hpp"

#include <cstdint>

#include "engine/render/detail/sdl/geometry_batch.hpp"
#include "engine/render/detail/sdl/sdl_display.hpp"

namespace engine::sdl {
namespace {

bool IsArgb(const SDL_Surface* surface) {
  return surface->format->format == SDL_PIXELFORMAT_ARGB8888 || surface->format->format == SDL_PIXELFORMAT_RGB888;
}

// The part of `rect` inside `bounds`.
SDL_Rect Inside(const SDL_Rect& rect, const SDL_Rect& bounds) {
  SDL_Rect both{};
  return SDL_IntersectRect(&rect, &bounds, &both) ? both : SDL_Rect{};
}

}  // namespace

SDL_Surface* FrameSurface(SDL_Renderer* renderer) {
  const DisplayHandles& display = Handles();
  if (!renderer || renderer != display.renderer || !IsSoftware(renderer)) return nullptr;
  if (SDL_GetRenderTarget(renderer)) return nullptr;
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  if (scaleX != 1 || scaleY != 1 || viewport.x != 0 || viewport.y != 0) return nullptr;
  SDL_Surface* surface = display.surface ? display.surface : SDL_GetWindowSurface(display.window);
  return surface && IsArgb(surface) && !SDL_MUSTLOCK(surface) ? surface : nullptr;
}

SDL_TextureAccess PictureAccess(SDL_Renderer* renderer) {
  return IsSoftware(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

bool FrameBlitter::Copy(SDL_Texture* texture, const SDL_Rect& from, SDL_Point to, ArgbBlend blend,
                        ArgbModulation modulation) {
  if (!_frame || SDL_GetRenderTarget(_renderer)) return false;
  Uint32 format = 0;
  int access = 0, width = 0, height = 0;
  if (SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
      access != SDL_TEXTUREACCESS_STREAMING)
    return false;
  SDL_Rect clip{0, 0, _frame->w, _frame->h};
  if (SDL_RenderIsClipEnabled(_renderer)) {
    SDL_Rect narrowed{};
    SDL_RenderGetClipRect(_renderer, &narrowed);
    clip = Inside(narrowed, clip);
  }
  // SDL stretches what is left of a rect reaching past the picture over the whole rect.
  if (from.x < 0 || from.y < 0 || from.w <= 0 || from.h <= 0 || from.x + from.w > width || from.y + from.h > height)
    return false;
  const SDL_Rect drawn = Inside({to.x, to.y, from.w, from.h}, clip);
  // SDL draws what it has queued first, so the order of the frame holds.
  SDL_RenderFlush(_renderer);
  if (drawn.w <= 0 || drawn.h <= 0) return true;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  const int sourcePitch = pitch / 4, targetPitch = _frame->pitch / 4;
  const std::uint32_t* first = static_cast<const std::uint32_t*>(pixels) +
                               static_cast<std::ptrdiff_t>(from.y + drawn.y - to.y) * sourcePitch +
                               (from.x + drawn.x - to.x);
  std::uint32_t* target =
      static_cast<std::uint32_t*>(_frame->pixels) + static_cast<std::ptrdiff_t>(drawn.y) * targetPitch + drawn.x;
  BlendArgb(first, sourcePitch, target, targetPitch, {drawn.w, drawn.h}, blend, modulation);
  SDL_UnlockTexture(texture);
  return true;
}

}  // namespace engine::sdl

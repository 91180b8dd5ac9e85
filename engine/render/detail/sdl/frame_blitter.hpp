#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <SDL.h>

#include "engine/render/detail/sdl/argb_blend.hpp"

namespace engine::sdl {

// The surface the software renderer draws the frame into (headless: the display's; in a
// window: the window's), or null when it is not the one drawn into now (a picture bound as the
// target, another renderer) or not ARGB.
SDL_Surface* FrameSurface(SDL_Renderer* renderer);

// Texture access for pictures made on this renderer: the software renderer's are streaming,
// so that their pixels can be read and blended by FrameBlitter.
SDL_TextureAccess PictureAccess(SDL_Renderer* renderer);

// Blends unscaled copies of streaming textures into the frame's surface itself, several pixels
// at a time, where SDL's software blitter takes one: the same pixels, a good deal faster.
// Anything it cannot do (another target, a texture it cannot read) is left to SDL.
class FrameBlitter {
 public:
  // `frame` as FrameSurface gives it for `renderer`; null leaves every copy to SDL.
  FrameBlitter(SDL_Renderer* renderer, SDL_Surface* frame) : _renderer(renderer), _frame(frame) {}

  // Copies `from` of `texture` with its top-left at `to` (frame pixels), inside the renderer's
  // clip, after whatever SDL still has queued. False when SDL must draw it.
  bool Copy(SDL_Texture* texture, const SDL_Rect& from, SDL_Point to, ArgbBlend blend, ArgbModulation modulation);

 private:
  SDL_Renderer* _renderer;
  SDL_Surface* _frame;
};

}  // namespace engine::sdl

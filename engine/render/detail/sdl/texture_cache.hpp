#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <SDL.h>

#include <memory>

#include "engine/render/picture_file.hpp"

namespace engine {
class Image;
}

namespace engine::sdl {

// GPU copies of images for the open renderer, made on first use and dropped once their
// image is gone or the display closes.
class TextureCache {
 public:
  // Null (and one error logged) when SDL cannot make the texture.
  static SDL_Texture* Get(const std::shared_ptr<const Image>& image);
  // A texture made before its picture is decoded, locked so that the picture can be decoded
  // straight into it (on any thread: it is plain memory until filled).
  struct Unfilled {
    SDL_Texture* texture = nullptr;
    PixelTarget target;
  };
  // Only on the software renderer, whose streaming textures are plain memory in ARGB8888;
  // none (texture null) elsewhere, or when it cannot be made.
  static Unfilled MakeUnfilled(int width, int height);
  // Filled, the texture becomes that of a new picture which it alone holds; otherwise (the
  // decode failed or went elsewhere) it is destroyed and the answer is null.
  static std::shared_ptr<const Image> Fill(const Unfilled& unfilled, bool filled);
  // Destroys textures whose image no longer exists.
  static void DropUnused();
  static void Clear();
};

}  // namespace engine::sdl

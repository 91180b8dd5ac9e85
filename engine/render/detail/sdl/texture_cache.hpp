#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <SDL.h>

#include <memory>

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
  // Destroys textures whose image no longer exists.
  static void DropUnused();
  static void Clear();
};

}  // namespace engine::sdl

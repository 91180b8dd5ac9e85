#include "engine/render/picture_file.hpp"

#include <SDL_image.h>

#include "engine/render/sdl/surface_image.hpp"

namespace engine {

std::shared_ptr<const Image> ReadPictureFile(const std::string& path, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = IMG_GetError();
    return nullptr;
  }
  auto image = std::make_shared<const Image>(sdl::ImageFromSurface(loaded));
  SDL_FreeSurface(loaded);
  if (image->Empty()) {
    error = SDL_GetError();
    return nullptr;
  }
  return image;
}

}  // namespace engine

/*
 * Converts an SDL surface to RGBA bytes and copies them into an Image, leaving the caller's
 * surface for the caller to free.
 */
#include "engine/render/sdl/surface_image.hpp"

#include <cstring>

namespace engine::sdl {

Image ImageFromSurface(SDL_Surface* surface) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return Image(0, 0, {});
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Copied row by row because SDL may pad rows: 3 pixels are 12 bytes even where the pitch is
    // 16.
    std::memcpy(&pixels[static_cast<std::size_t>(y) * rgba->w * 4],
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  Image image(rgba->w, rgba->h, std::move(pixels));
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace engine::sdl

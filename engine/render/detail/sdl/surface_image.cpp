#include "engine/render/detail/sdl/surface_image.hpp"

#include <cstdint>
#include <vector>

namespace engine::sdl {

Image ImageFromSurface(SDL_Surface* surface) {
  // SDL_image hands a PNG with alpha over as RGBA already: copied as it is, not converted first.
  const bool isRgba = surface->format->format == SDL_PIXELFORMAT_RGBA32;
  SDL_Surface* rgba = isRgba ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return Image(0, 0, {});
  const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  std::vector<std::uint8_t> pixels;
  pixels.reserve(rowBytes * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba);
  // Appended row by row, so the pixels are written once, not zeroed first.
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    pixels.insert(pixels.end(), row, row + rowBytes);
  }
  SDL_UnlockSurface(rgba);
  Image image(rgba->w, rgba->h, std::move(pixels));
  if (!isRgba) SDL_FreeSurface(rgba);
  return image;
}

}  // namespace engine::sdl

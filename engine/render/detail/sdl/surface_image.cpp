#include "engine/render/detail/sdl/surface_image.hpp"

#include <cstdint>
#include <vector>

namespace engine::sdl {
namespace {

// SDL_image hands a PNG with alpha over as RGBA already: used as it is, not converted first.
bool IsRgba(const SDL_Surface* surface) { return surface->format->format == SDL_PIXELFORMAT_RGBA32; }

SDL_Surface* AsRgba(SDL_Surface* surface) {
  return IsRgba(surface) ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
}

}  // namespace

Image ImageFromSurface(SDL_Surface* surface) {
  auto pixels = RgbaFromSurface(surface);
  if (pixels.empty()) return Image(0, 0, {});
  return Image(surface->w, surface->h, std::move(pixels));
}

std::vector<std::uint8_t> RgbaFromSurface(SDL_Surface* surface) {
  SDL_Surface* rgba = AsRgba(surface);
  if (!rgba) return {};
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
  if (rgba != surface) SDL_FreeSurface(rgba);
  return pixels;
}

bool ArgbInto(SDL_Surface* surface, void* pixels, int pitch) {
  // Through RGBA as a picture read as RGBA goes, so both give the very same pixels.
  SDL_Surface* rgba = AsRgba(surface);
  if (!rgba) return false;
  SDL_LockSurface(rgba);
  const bool converted = SDL_ConvertPixels(rgba->w, rgba->h, SDL_PIXELFORMAT_RGBA32, rgba->pixels, rgba->pitch,
                                           SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
  SDL_UnlockSurface(rgba);
  if (rgba != surface) SDL_FreeSurface(rgba);
  return converted;
}

}  // namespace engine::sdl

#include "engine/render/detail/sdl/texture_cache.hpp"

#include <map>

#include "engine/log/log.hpp"
#include "engine/render/detail/sdl/frame_blitter.hpp"
#include "engine/render/detail/sdl/sdl_display.hpp"
#include "engine/render/image.hpp"

namespace engine::sdl {
namespace {

// Keyed by the image's control block, which outlives the image while the key exists, so a
// new image at a recycled address never finds an old texture.
using Textures = std::map<std::weak_ptr<const Image>, SDL_Texture*, std::owner_less<std::weak_ptr<const Image>>>;

Textures& Cache() {
  static Textures textures;
  return textures;
}

// The texture's pixels as RGBA; empty when they cannot be read.
std::vector<std::uint8_t> ReadBack(SDL_Texture* texture, int width, int height) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    Log::Error(std::string("Texture could not be read back: ") + SDL_GetError());
    return {};
  }
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, pixels, pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                    width * 4);
  SDL_UnlockTexture(texture);
  return rgba;
}

SDL_Texture* Make(const Image& image) {
  SDL_Renderer* renderer = Handles().renderer;
  const int width = image.Width(), height = image.Height();
  // The display's own format, so the software renderer blits without converting.
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, PictureAccess(renderer), width, height);
  if (!texture) {
    Log::Error(std::string("Texture of ") + std::to_string(width) + "x" + std::to_string(height) +
               " could not be made: " + SDL_GetError());
    return nullptr;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (PictureAccess(renderer) == SDL_TEXTUREACCESS_STREAMING &&
      SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
    // Converted straight into the texture, which then holds the picture's only copy.
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, image.Pixels().data(), width * 4, SDL_PIXELFORMAT_ARGB8888,
                      pixels, pitch);
    SDL_UnlockTexture(texture);
    image.HandOverPixels([texture, width, height] { return ReadBack(texture, width, height); });
    return texture;
  }
  std::vector<std::uint8_t> argb(image.Pixels().size());
  SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, image.Pixels().data(), width * 4, SDL_PIXELFORMAT_ARGB8888,
                    argb.data(), width * 4);
  SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4);
  return texture;
}

}  // namespace

SDL_Texture* TextureCache::Get(const std::shared_ptr<const Image>& image) {
  if (!image || image->Empty() || !Handles().renderer) return nullptr;
  auto& cache = Cache();
  const std::weak_ptr<const Image> key = image;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  SDL_Texture* texture = Make(*image);
  cache.emplace(key, texture);  // a failure is remembered too, so it is logged once
  return texture;
}

void TextureCache::DropUnused() {
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->first.expired()) {
      if (it->second) SDL_DestroyTexture(it->second);
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::Clear() {
  for (auto& [image, texture] : Cache()) {
    if (!texture) continue;
    // Pictures that outlive the display take their pixels back first.
    if (const auto held = image.lock()) held->Pixels();
    SDL_DestroyTexture(texture);
  }
  Cache().clear();
}

}  // namespace engine::sdl

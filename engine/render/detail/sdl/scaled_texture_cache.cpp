#include "engine/render/detail/sdl/scaled_texture_cache.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/log/log.hpp"
#include "engine/render/detail/sdl/frame_blitter.hpp"
#include "engine/render/detail/sdl/nearest_texels.hpp"
#include "engine/render/detail/sdl/picture_cache.hpp"
#include "engine/render/detail/sdl/sdl_display.hpp"
#include "engine/render/detail/sdl/texture_cache.hpp"
#include "engine/render/image.hpp"

namespace engine::sdl {
namespace {

struct CopyOf {
  // The control block outlives the image while the key exists, so a new image at a recycled
  // address never finds an old copy.
  std::weak_ptr<const Image> image;
  ScaledCopyKey key;
  bool Expired() const { return image.expired(); }
  bool SameImage(const CopyOf& other) const {
    return !image.owner_before(other.image) && !other.image.owner_before(image);
  }
};

// By image first: the cache finds an image's copies side by side.
struct CopyOfLess {
  bool operator()(const CopyOf& a, const CopyOf& b) const {
    if (a.image.owner_before(b.image)) return true;
    if (b.image.owner_before(a.image)) return false;
    return a.key < b.key;
  }
};

using Copies = PictureCache<CopyOf, ScaledCopy, CopyOfLess>;

Copies& Cache() {
  static Copies copies({ScaledTextureCache::kSteadyFrames, ScaledTextureCache::kUnusedFrames,
                        ScaledTextureCache::kMaxBytes, ScaledTextureCache::kUnusedFramesWhileShown,
                        ScaledTextureCache::kMadeBytesPerFrame});
  return copies;
}

// SDL's own colour and alpha modulation: c * m / 255, rounded down.
void Tint(std::vector<std::uint32_t>& argb, std::uint32_t rgba) {
  const std::uint32_t r = rgba >> 24, g = rgba >> 16 & 0xFF, b = rgba >> 8 & 0xFF, a = rgba & 0xFF;
  for (std::uint32_t& p : argb) {
    p = (p >> 24) * a / 255 << 24 | (p >> 16 & 0xFF) * r / 255 << 16 | (p >> 8 & 0xFF) * g / 255 << 8 |
        (p & 0xFF) * b / 255;
  }
}

// Nearest texels as SDL takes them when it scales, so a sprite looks the same drawn from its
// copy or scaled on the fly, tinted as the key says. Read from the picture's texture
// (ARGB8888, `pitch` in pixels), which is all that is kept of it.
std::vector<std::uint32_t> ScaledPixels(const std::uint32_t* argb, int pitch, const ScaledCopyKey& k) {
  std::vector<int> columns, rows;
  NearestTexels(k.sourceWidth, k.width, columns);
  NearestTexels(k.sourceHeight, k.height, rows);
  if (k.flipX) std::reverse(columns.begin(), columns.end());
  if (k.flipY) std::reverse(rows.begin(), rows.end());
  std::vector<std::uint32_t> scaled(static_cast<std::size_t>(k.width) * static_cast<std::size_t>(k.height));
  for (int y = 0; y < k.height; ++y) {
    const std::uint32_t* row =
        argb + static_cast<std::ptrdiff_t>(k.sourceY + rows[static_cast<std::size_t>(y)]) * pitch + k.sourceX;
    std::uint32_t* out = &scaled[static_cast<std::size_t>(y) * k.width];
    for (int x = 0; x < k.width; ++x) out[x] = row[columns[static_cast<std::size_t>(x)]];
  }
  if (k.tint != ScaledCopyKey{}.tint) Tint(scaled, k.tint);
  return scaled;
}

// The scaled pixels of the picture's texture; empty when it cannot be read.
std::vector<std::uint32_t> ScaledPixels(const std::shared_ptr<const Image>& image, const ScaledCopyKey& k) {
  SDL_Texture* texture = TextureCache::Get(image);
  void* pixels = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return {};
  auto scaled = ScaledPixels(static_cast<const std::uint32_t*>(pixels), pitch / 4, k);
  SDL_UnlockTexture(texture);
  return scaled;
}

// The smallest rect holding every pixel that is not fully transparent; empty when none is.
SDL_Rect VisiblePart(const std::vector<std::uint32_t>& argb, int width, int height) {
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = &argb[static_cast<std::size_t>(y) * width];
    // Only its clear margins are looked at, from either end.
    int first = 0;
    while (first < width && (row[first] >> 24) == 0) ++first;
    if (first == width) continue;
    int last = width - 1;
    while (last > first && (row[last] >> 24) == 0) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  if (right < 0) return {0, 0, 0, 0};
  return {left, top, right - left + 1, bottom - top + 1};
}

// False (and a warning) when SDL cannot make the texture.
bool MakeCopy(const std::shared_ptr<const Image>& image, const ScaledCopyKey& k, ScaledCopy& copy) {
  const auto pixels = ScaledPixels(image, k);
  if (pixels.empty()) {
    Log::Warning("Scaled copy of " + std::to_string(k.width) + "x" + std::to_string(k.height) +
                 " could not be made: its picture cannot be read");
    return false;
  }
  copy.visible = VisiblePart(pixels, k.width, k.height);
  if (copy.visible.w == 0) return true;
  SDL_Renderer* renderer = Handles().renderer;
  copy.texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, PictureAccess(renderer), copy.visible.w, copy.visible.h);
  if (!copy.texture) {
    Log::Warning("Scaled copy of " + std::to_string(k.width) + "x" + std::to_string(k.height) +
                 " could not be made: " + SDL_GetError());
    return false;
  }
  const std::uint32_t* first = &pixels[static_cast<std::size_t>(copy.visible.y) * k.width + copy.visible.x];
  SDL_UpdateTexture(copy.texture, nullptr, first, k.width * 4);
  copy.pieces = PiecesOf(first, copy.visible.w, copy.visible.h, k.width);
  return true;
}

const ScaledCopy* Find(const std::shared_ptr<const Image>& image, const ScaledCopyKey& key, bool mayMake) {
  if (!image || image->Empty() || !Handles().renderer || key.width <= 0 || key.height <= 0) return nullptr;
  // Counted at full size: the visible part is only known once made.
  const std::size_t bytesAtMost = static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * 4;
  return Cache().Get(
      CopyOf{image, key}, bytesAtMost,
      [&](ScaledCopy& copy) -> std::optional<std::size_t> {
        if (!MakeCopy(image, key, copy)) return std::nullopt;
        return static_cast<std::size_t>(copy.visible.w) * static_cast<std::size_t>(copy.visible.h) * 4;
      },
      mayMake);
}

}  // namespace

const ScaledCopy* ScaledTextureCache::Get(const std::shared_ptr<const Image>& image, const ScaledCopyKey& key) {
  return Find(image, key, true);
}

const ScaledCopy* ScaledTextureCache::GetWhileZooming(const std::shared_ptr<const Image>& image,
                                                      const ScaledCopyKey& key) {
  return Find(image, key, false);
}

const ScaledCopy* ScaledTextureCache::Held(const std::shared_ptr<const Image>& image, const ScaledCopyKey& key) {
  return image ? Cache().Held(CopyOf{image, key}) : nullptr;
}

void ScaledTextureCache::EndFrame() { Cache().EndFrame(); }

void ScaledTextureCache::Clear() { Cache().Clear(); }

std::size_t ScaledTextureCache::CopyCount() { return Cache().Count(); }

std::size_t ScaledTextureCache::Bytes() { return Cache().Bytes(); }

}  // namespace engine::sdl

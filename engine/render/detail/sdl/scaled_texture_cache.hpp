#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/detail/sdl/copy_pieces.hpp"

namespace engine {
class Image;
}

namespace engine::sdl {

// Part of an image as it lands on screen: its pixel rect in the image, the pixel size it is
// drawn at, and whether it is mirrored.
struct ScaledCopyKey {
  int sourceX = 0, sourceY = 0;  // from the image's top-left
  int sourceWidth = 0, sourceHeight = 0;
  int width = 0;
  int height = 0;
  bool flipX = false;
  bool flipY = false;
  // Multiplies every pixel (0xRRGGBBAA), as SDL's colour and alpha modulation would; baked
  // in, because SDL blends modulated pixels several times slower.
  std::uint32_t tint = 0xFFFFFFFF;
  auto operator<=>(const ScaledCopyKey&) const = default;
};

// A scaled picture as kept: only the part that is not fully transparent, so blits skip
// empty margins, and its pieces, so they skip clear tiles and copy opaque ones outright. A
// null texture when nothing shows.
struct ScaledCopyMaking;
struct ScaledCopy {
  SDL_Texture* texture = nullptr;
  SDL_Rect visible{};             // within the whole scaled picture
  std::vector<CopyPiece> pieces;  // of the texture, which holds the visible part
  // What is made so far while it is made a share a frame; null once made.
  std::shared_ptr<ScaledCopyMaking> making;
};

// For the software renderer: copies of images already scaled (and mirrored) to the size they
// are drawn at, so that SDL blits them unscaled through its fast blitter rather than its
// generic scaled blend, or our own scaled blit, which samples every pixel. A copy is made
// only once the same size has been drawn in a few frames running, so a sprite that zooms
// never fills the cache, and only so many bytes are made a frame, a large copy over several
// frames (drawn scaled on the fly until it is whole); copies unused for a while go, and the
// pixels kept are bounded (least recently used go first).
class ScaledTextureCache {
 public:
  static constexpr int kSteadyFrames = 3;
  static constexpr int kUnusedFrames = 60;
  static constexpr std::size_t kMaxBytes = 32u << 20;
  // While the image is drawn at another size: longer than an idling animal's breath.
  static constexpr int kUnusedFramesWhileShown = 10 * 60;
  // Made in one frame at most (give or take a row): when a zoom ends every sprite holds still
  // at once, and a wide ground zoomed in is megabytes; the rest are scaled on the fly until
  // their copy is whole.
  static constexpr std::size_t kMadeBytesPerFrame = 512u << 10;

  // The copy for this frame's draw, or null while the size is not steady yet, the copy is not
  // whole yet or there is no room (then the caller draws scaled on the fly). Valid until
  // EndFrame.
  static const ScaledCopy* Get(const std::shared_ptr<const Image>& image, const ScaledCopyKey& key);
  // The same while the camera zooms, whose sizes do not hold: only a copy made before. Its
  // image counts as drawn, so that the copies at rest stay for the zoom's way back.
  static const ScaledCopy* GetWhileZooming(const std::shared_ptr<const Image>& image, const ScaledCopyKey& key);
  // The copy of this draw while it is made a share a frame, as far as it came; null when it is
  // not being made. Valid until EndFrame.
  static const ScaledCopy* BeingMade(const std::shared_ptr<const Image>& image, const ScaledCopyKey& key);
  // The pixels of such a copy as it will hold them, the whole scaled picture row by row (as
  // many pixels a row as the key is wide), every one inside `part` (of the scaled picture):
  // rows not sampled yet are sampled there and then inside it (once: drawn again, they are
  // held), so a sprite looks the same drawn while its copy is made as from the copy. Null when
  // its picture cannot be read.
  static const std::uint32_t* PixelsBeingMade(const std::shared_ptr<const Image>& image, const ScaledCopyKey& key,
                                              const ScaledCopy& copy, const SDL_Rect& part);
  // Rows of the scaled picture such a copy holds already, from its top.
  static int SampledRows(const ScaledCopy& copy);
  // The copy of this draw when one is held already; makes none.
  static const ScaledCopy* Held(const std::shared_ptr<const Image>& image, const ScaledCopyKey& key);
  // Ends a drawn frame: drops copies unused for too long and sizes not drawn in it.
  static void EndFrame();
  static void Clear();

  // What is held, for tests.
  static std::size_t CopyCount();
  static std::size_t Bytes();
};

}  // namespace engine::sdl

#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <SDL.h>

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/detail/sdl/copy_pieces.hpp"

namespace engine {
class Image;
}

namespace engine::sdl {

// Textured triangles as a picture: where they landed on screen when it was made, and the
// pieces to blit.
struct MeshPicture {
  SDL_Texture* texture = nullptr;
  SDL_Rect rect{};      // on screen, when made
  SDL_FPoint anchor{};  // the first vertex, when made
  std::vector<CopyPiece> pieces;
};

// For the software renderer, which fills textured triangles slowly: pictures of triangles
// (a soft body's mesh) of the same shape in a few frames running, so a mesh at rest, or one
// that only drifts (a cloud crossing the sky), is blitted instead of filled. At rest it lands
// to the pixel where it was filled; drifting, on the whole pixel nearest. Triangles that
// change shape every frame never get one; pictures not drawn in a frame go, and the pixels
// kept are bounded.
class MeshPictureCache {
 public:
  static constexpr int kSteadyFrames = 3;
  static constexpr std::size_t kMaxBytes = 16u << 20;

  // The picture of these triangles of `image` (uploaded as `texture`), in screen pixels, and
  // in `at` where to blit it now; null while they still change shape or when there is no room
  // (then the caller fills them). Valid until EndFrame.
  static const MeshPicture* Get(SDL_Renderer* renderer, const std::shared_ptr<const Image>& image, SDL_Texture* texture,
                                std::span<const SDL_Vertex> vertices, std::span<const int> indices, SDL_Point& at);
  static void EndFrame();
  static void Clear();

  // What is held, for tests.
  static std::size_t PictureCount();
};

}  // namespace engine::sdl

/*
 * Keeps finished pictures of meshes that are drawn unchanged frame after frame. Get looks up a
 * mesh by image, exact pixel vertices and indices, and returns null until the mesh has been seen
 * in enough consecutive frames; then it renders the mesh once into a texture and returns that from
 * there on. EndFrame must run once after each frame's Get calls: it drops entries that were not
 * asked for and advances the frame number both sides compare. All state sits in one static
 * CacheState, whose byte total is held under kMaxBytes.
 */
#include "engine/render/sdl/mesh_picture_cache.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/log/log.hpp"

namespace engine::sdl {
namespace {

// Exact float comparison on purpose: a mesh that moved by a fraction of a pixel covers other
// pixels and needs its own picture.
bool Same(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
         a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
         a.color.a == b.color.a;
}

struct Entry {
  std::weak_ptr<const Image> image;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::uint64_t firstFrame = 0;  // an entry not drawn in a frame goes, so it was drawn in every frame since
  std::uint64_t lastFrame = 0;
  bool made = false;
  bool failed = false;  // too large, or SDL could not make it: filled, not retried every frame
  MeshPicture picture;
  std::size_t bytes = 0;

  bool Matches(const std::shared_ptr<const Image>& other, std::span<const SDL_Vertex> v, std::span<const int> i) const {
    // Compares ownership rather than addresses, so a new image allocated where a dead one lay does
    // not match the old entry.
    return !image.owner_before(other) && !other.owner_before(image) && std::ranges::equal(vertices, v, Same) &&
           std::ranges::equal(indices, i);
  }
};

struct CacheState {
  std::vector<Entry> entries;
  std::uint64_t frame = 0;
  std::size_t bytes = 0;
};

CacheState& State() {
  static CacheState state;
  return state;
}

// Works for entries without a picture too: their texture is null and their bytes are zero. Zeroing
// the bytes keeps a second call from subtracting them twice.
void Release(CacheState& s, Entry& e) {
  if (e.picture.texture) SDL_DestroyTexture(e.picture.texture);
  s.bytes -= e.bytes;
  e.picture = {};
  e.bytes = 0;
}

// Fills the triangles into a texture of their own, unblended so that the picture holds the
// very pixels they would blend, and finds its pieces. Integer shifts keep every pixel's
// coverage and texel as they are on screen.
bool MakePicture(SDL_Renderer* renderer, SDL_Texture* texture, Entry& e, SDL_Rect bounds) {
  MeshPicture& p = e.picture;
  p.rect = bounds;
  p.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bounds.w, bounds.h);
  if (!p.texture) {
    Log::Warning("Mesh picture of " + std::to_string(bounds.w) + "x" + std::to_string(bounds.h) +
                 " could not be made: " + SDL_GetError());
    return false;
  }
  // A copy is shifted, because e.vertices is the key that Matches compares with on-screen
  // positions.
  std::vector<SDL_Vertex> shifted = e.vertices;
  for (SDL_Vertex& v : shifted) {
    v.position.x -= static_cast<float>(bounds.x);
    v.position.y -= static_cast<float>(bounds.y);
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bounds.w) * static_cast<std::size_t>(bounds.h));
  bool drawn = SDL_SetRenderTarget(renderer, p.texture) == 0;
  if (drawn) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // The pixels are read back while the picture is still the render target; a row is bounds.w * 4
    // bytes, with no padding.
    drawn = SDL_RenderGeometry(renderer, texture, shifted.data(), static_cast<int>(shifted.size()), e.indices.data(),
                               static_cast<int>(e.indices.size())) == 0 &&
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), bounds.w * 4) == 0;
  }
  // Put back on success and failure alike, or the rest of the frame would be drawn into the
  // picture.
  SDL_SetRenderTarget(renderer, previous);
  if (!drawn) {
    Log::Warning(std::string("Mesh picture could not be drawn: ") + SDL_GetError());
    SDL_DestroyTexture(p.texture);
    p = {};
    return false;
  }
  p.pieces = PiecesOf(pixels.data(), bounds.w, bounds.h, bounds.w);
  return true;
}

// The whole pixels the triangles touch; empty when they cover none.
SDL_Rect BoundsOf(std::span<const SDL_Vertex> vertices) {
  // Needs at least one vertex, which Get checks before calling.
  float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
  for (const SDL_Vertex& v : vertices) {
    left = std::min(left, v.position.x);
    right = std::max(right, v.position.x);
    top = std::min(top, v.position.y);
    bottom = std::max(bottom, v.position.y);
  }
  const int x = static_cast<int>(std::floor(left)), y = static_cast<int>(std::floor(top));
  // Rounds outwards: edges at 10.3 and 20.2 give x 10 and width 21 - 10 = 11.
  return {x, y, static_cast<int>(std::ceil(right)) - x, static_cast<int>(std::ceil(bottom)) - y};
}

}  // namespace

// The result points into the entries vector, so use it before the next Get, which may add an entry
// and move the others, and before EndFrame or Clear.
const MeshPicture* MeshPictureCache::Get(SDL_Renderer* renderer, const std::shared_ptr<const Image>& image,
                                         SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                                         std::span<const int> indices) {
  if (!renderer || !image || !texture || vertices.empty() || indices.empty()) return nullptr;
  auto& s = State();
  auto it = std::ranges::find_if(s.entries, [&](const Entry& e) { return e.Matches(image, vertices, indices); });
  if (it == s.entries.end()) {
    s.entries.push_back({image, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, s.frame});
    it = s.entries.end() - 1;
  }
  Entry& e = *it;
  e.lastFrame = s.frame;
  if (e.made) return &e.picture;
  // Counts the current frame too: first seen in frame 10, a mesh has been drawn in 3 frames by
  // frame 12.
  if (e.failed || s.frame - e.firstFrame + 1 < kSteadyFrames) return nullptr;
  const SDL_Rect bounds = BoundsOf(e.vertices);
  // Four bytes a pixel, so 100x50 takes 20000. Negative sizes are raised to zero first, as the
  // cast would turn them into huge numbers.
  const std::size_t bytes = static_cast<std::size_t>(std::max(bounds.w, 0)) * std::max(bounds.h, 0) * 4;
  if (bounds.w <= 0 || bounds.h <= 0 || s.bytes + bytes > kMaxBytes || !MakePicture(renderer, texture, e, bounds)) {
    // Holds for as long as the entry lives; a mesh that skips a frame loses its entry and may be
    // tried again.
    e.failed = true;
    return nullptr;
  }
  e.made = true;
  e.bytes = bytes;
  s.bytes += bytes;
  return &e.picture;
}

void MeshPictureCache::EndFrame() {
  auto& s = State();
  std::erase_if(s.entries, [&](Entry& e) {
    // An expired image can no longer match any live one, so its entry goes even if it was drawn in
    // this frame.
    const bool stale = e.lastFrame != s.frame || e.image.expired();
    if (stale) Release(s, e);
    return stale;
  });
  // Stepped only after the sweep, which compares against the frame just drawn.
  ++s.frame;
}

void MeshPictureCache::Clear() {
  auto& s = State();
  for (Entry& e : s.entries) Release(s, e);
  s.entries.clear();
}

std::size_t MeshPictureCache::PictureCount() {
  return static_cast<std::size_t>(std::ranges::count_if(State().entries, [](const Entry& e) { return e.made; }));
}

}  // namespace engine::sdl

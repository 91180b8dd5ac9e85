/*
 * Collects triangles in pixel space and submits them when the texture or blend mode changes, on
 * Flush, or on destruction. Submission follows the order in which triangles were added, so later
 * ones cover earlier ones; callers get fewer draw calls by adding triangles of one texture and
 * blend mode in a row.
 */
#include "engine/render/sdl/geometry_batch.hpp"

#include "engine/render/sdl/texture_cache.hpp"

namespace engine::sdl {
namespace {

SDL_BlendMode ToSdl(BlendMode blend) { return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

Uint8 Channel(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

GeometryBatch::GeometryBatch(SDL_Renderer* renderer, Vector2 scale, Vector2 offset)
    : _renderer(renderer), _scale(scale), _offset(offset) {}

// Sends what is still queued, so the renderer must outlive the batch.
GeometryBatch::~GeometryBatch() { Flush(); }

void GeometryBatch::AddTriangles(const std::shared_ptr<const Image>& texture, BlendMode blend,
                                 std::span<const Vertex> vertices, std::span<const int> indices) {
  if (texture != _texture || blend != _blend) {
    Flush();
    _texture = texture;
    _blend = blend;
  }
  // Incoming indices count from their own first vertex: with 4 vertices queued, 0, 1, 2 become 4,
  // 5, 6.
  const int base = static_cast<int>(_vertices.size());
  for (const Vertex& v : vertices) {
    _vertices.push_back({{v.position.x * _scale.x + _offset.x, v.position.y * _scale.y + _offset.y},
                         {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
                         {v.uv.x, v.uv.y}});
  }
  for (int i : indices) _indices.push_back(base + i);
}

void GeometryBatch::Flush() {
  if (_indices.empty()) return;
  SDL_Texture* texture = nullptr;
  if (_texture) {
    texture = TextureCache::Get(_texture);
    // Set at each flush, since one texture may be drawn with either blend mode.
    if (texture) SDL_SetTextureBlendMode(texture, ToSdl(_blend));
  } else {
    SDL_SetRenderDrawBlendMode(_renderer, ToSdl(_blend));
  }
  // A texture that could not be made draws nothing rather than a coloured block.
  if (texture || !_texture) {
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
    ++_drawCalls;
  }
  // Cleared even when nothing was drawn, or the triangles would join the next texture's run.
  _vertices.clear();
  _indices.clear();
}

}  // namespace engine::sdl

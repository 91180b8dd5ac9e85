#pragma once
#include <memory>
#include <span>

#include "engine/core/math.hpp"

namespace engine {

class Image;

enum class BlendMode { Alpha, Additive };

// A corner of a triangle in world space; uv spans the texture 0..1 with v = 0 at its top row.
struct Vertex {
  Vector2 position;
  Color color;
  Vector2 uv;
};

// Where renderers put their triangles while a frame is drawn. Consecutive calls with the
// same texture and blend mode reach the GPU as one batch, so renderers of one texture that
// sort next to each other cost one draw call.
class DrawContext {
 public:
  virtual ~DrawContext() = default;
  // A null texture draws the vertex colours alone.
  virtual void AddTriangles(const std::shared_ptr<const Image>& texture, BlendMode blend,
                            std::span<const Vertex> vertices, std::span<const int> indices) = 0;
};

}  // namespace engine

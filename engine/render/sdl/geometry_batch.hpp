#pragma once
#include <SDL.h>

#include <vector>

#include "engine/render/draw_context.hpp"

namespace engine::sdl {

// Turns world triangles into pixel triangles and sends each run of one texture and blend
// mode to SDL as a single SDL_RenderGeometry call.
class GeometryBatch : public DrawContext {
 public:
  // World point (x, y) lands on pixel (x * scale.x + offset.x, y * scale.y + offset.y).
  GeometryBatch(SDL_Renderer* renderer, Vector2 scale, Vector2 offset);
  ~GeometryBatch() override;

  void AddTriangles(const std::shared_ptr<const Image>& texture, BlendMode blend, std::span<const Vertex> vertices,
                    std::span<const int> indices) override;
  void Flush();
  int DrawCalls() const { return _drawCalls; }

 private:
  SDL_Renderer* _renderer;
  Vector2 _scale;
  Vector2 _offset;
  std::shared_ptr<const Image> _texture;
  BlendMode _blend = BlendMode::Alpha;
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
  int _drawCalls = 0;
};

}  // namespace engine::sdl

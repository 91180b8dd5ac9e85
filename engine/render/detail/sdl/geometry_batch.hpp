#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif
#include <SDL.h>

#include <vector>

#include "engine/render/detail/sdl/copy_pieces.hpp"
#include "engine/render/detail/sdl/frame_blitter.hpp"
#include "engine/render/detail/sdl/rect_quad.hpp"
#include "engine/render/draw_context.hpp"

namespace engine::sdl {

// SDL's software renderer, which scales and fills slowly, rather than GL.
bool IsSoftware(SDL_Renderer* renderer);

// How the camera's scale moves: at rest, or zooming, when every size changes from frame to
// frame and a copy made would serve one frame only.
enum class CameraMotion { Resting, Zooming };

// Turns world triangles into pixel triangles and sends each run of one texture and blend
// mode to SDL as a single SDL_RenderGeometry call. The software renderer fills textured
// triangles slowly but blits rectangles fast, so there a textured rectangle (upright or
// turned) is blitted instead, from a copy already at its size and mirroring when the cache
// has one, and textured triangles that hold still are blitted from a picture of them; upright
// blits onto the frame itself, scaled or not, and textured triangles that change shape are
// blended by our own FrameBlitter.
class GeometryBatch : public DrawContext {
 public:
  // World point (x, y) lands on pixel (x * scale.x + offset.x, y * scale.y + offset.y).
  // `background`: the frame's background still being laid, which SDL's draws and the
  // blitter's copies keep up to date (null: laid already).
  GeometryBatch(SDL_Renderer* renderer, Vector2 scale, Vector2 offset, CameraMotion camera = CameraMotion::Resting,
                PendingBackground* background = nullptr);
  ~GeometryBatch() override;

  void AddTriangles(const std::shared_ptr<const Image>& texture, BlendMode blend, std::span<const Vertex> vertices,
                    std::span<const int> indices) override;
  void Flush();
  int DrawCalls() const { return _drawCalls; }

 private:
  // False when the triangles are not such a rectangle.
  bool CopyAsRect(const std::shared_ptr<const Image>& image, SDL_Texture* texture, BlendMode blend,
                  std::span<const SDL_Vertex> vertices, std::span<const int> indices);
  // An upright quad whose scaled copy is still being made, blitted from what it will hold;
  // false when the blitter cannot (then it is scaled on the fly).
  bool BlitBeingMade(const std::shared_ptr<const Image>& image, SDL_Texture* texture, const RectDraw& draw,
                     const ScaledCopy& copy, BlendMode blend);
  // Copies of a picture's pieces with their top-left at `at`.
  void BlitPieces(SDL_Texture* texture, BlendMode blend, std::span<const CopyPiece> pieces, SDL_Point at);
  void Append(SDL_Texture* texture, BlendMode blend, std::span<const SDL_Vertex> vertices,
              std::span<const int> indices);

  SDL_Renderer* _renderer;
  Vector2 _scale;
  Vector2 _offset;
  bool _software = false;
  CameraMotion _camera = CameraMotion::Resting;
  FrameBlitter _blitter;
  SDL_Texture* _texture = nullptr;  // of the pending run; null draws vertex colours
  BlendMode _blend = BlendMode::Alpha;
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
  std::vector<SDL_Vertex> _converted;  // scratch, kept to avoid an allocation per call
  int _drawCalls = 0;
};

}  // namespace engine::sdl

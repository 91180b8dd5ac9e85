#include "engine/render/detail/sdl/geometry_batch.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/detail/sdl/filled_rect.hpp"
#include "engine/render/detail/sdl/mesh_picture_cache.hpp"
#include "engine/render/detail/sdl/rect_inside.hpp"
#include "engine/render/detail/sdl/rect_quad.hpp"
#include "engine/render/detail/sdl/scaled_texture_cache.hpp"
#include "engine/render/detail/sdl/texture_cache.hpp"
#include "engine/render/image.hpp"

namespace engine::sdl {
namespace {

SDL_BlendMode ToSdl(BlendMode blend) { return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

ArgbBlend ToArgb(BlendMode blend) { return blend == BlendMode::Additive ? ArgbBlend::Additive : ArgbBlend::Alpha; }

Uint8 Channel(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }

// Narrows the renderer's clip to `rect` for its lifetime, then puts the clip back.
class ClipScope {
 public:
  ClipScope(SDL_Renderer* renderer, const std::optional<SDL_Rect>& rect) : _renderer(renderer) {
    if (!rect) return;
    _narrowed = true;
    _hadClip = SDL_RenderIsClipEnabled(renderer);
    SDL_RenderGetClipRect(renderer, &_previous);
    SDL_Rect clip = *rect;
    if (_hadClip && !SDL_IntersectRect(&_previous, rect.operator->(), &clip)) clip = {};
    _empty = clip.w <= 0 || clip.h <= 0;
    SDL_RenderSetClipRect(renderer, &clip);
  }
  ~ClipScope() {
    if (_narrowed) SDL_RenderSetClipRect(_renderer, _hadClip ? &_previous : nullptr);
  }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;
  bool Empty() const { return _empty; }

 private:
  SDL_Renderer* _renderer;
  bool _narrowed = false;
  bool _hadClip = false;
  bool _empty = false;
  SDL_Rect _previous{};
};

// The scaled copy to blit, at the quad's own size or, while it glides between pixels, at
// its size between them (a pixel off at an edge now and then); while the camera zooms, whose
// sizes do not hold, only one made before (else it is scaled on the fly). An upright quad's
// own copy serves while it is still being made (its `making` set).
const ScaledCopy* CopyOf(const std::shared_ptr<const Image>& image, const RectDraw& draw, CameraMotion camera) {
  ScaledCopyKey gliding = draw.key;
  gliding.width = draw.glidingWidth;
  gliding.height = draw.glidingHeight;
  if (camera == CameraMotion::Zooming) return ScaledTextureCache::GetWhileZooming(image, gliding);
  if (const ScaledCopy* copy = ScaledTextureCache::Get(image, draw.key)) return copy;
  if (!draw.turned) {
    if (const ScaledCopy* copy = ScaledTextureCache::BeingMade(image, draw.key)) return copy;
  }
  return gliding == draw.key ? nullptr : ScaledTextureCache::Get(image, gliding);
}

// Pixels SDL may touch drawing `to` turned about `pivot` (from its top-left) by any angle,
// with a pixel to spare for its rounding.
SDL_Rect TurnedBounds(const SDL_FRect& to, SDL_FPoint pivot) {
  const float reachX = std::max(pivot.x, to.w - pivot.x), reachY = std::max(pivot.y, to.h - pivot.y);
  const float reach = std::sqrt(reachX * reachX + reachY * reachY) + 2;
  const float x = to.x + pivot.x, y = to.y + pivot.y;
  const int left = static_cast<int>(std::floor(x - reach)), top = static_cast<int>(std::floor(y - reach));
  return {left, top, static_cast<int>(std::ceil(x + reach)) - left, static_cast<int>(std::ceil(y + reach)) - top};
}

// Pixels SDL may touch filling the triangles of `vertices`, with a pixel to spare.
SDL_Rect BoundsOf(std::span<const SDL_Vertex> vertices) {
  if (vertices.empty()) return {};
  SDL_FPoint low = vertices.front().position, high = low;
  for (const SDL_Vertex& v : vertices) {
    low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
    high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
  }
  const int left = static_cast<int>(std::floor(low.x)) - 1, top = static_cast<int>(std::floor(low.y)) - 1;
  return {left, top, static_cast<int>(std::ceil(high.x)) + 2 - left, static_cast<int>(std::ceil(high.y)) + 2 - top};
}

}  // namespace

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

GeometryBatch::GeometryBatch(SDL_Renderer* renderer, Vector2 scale, Vector2 offset, CameraMotion camera,
                             PendingBackground* background)
    : _renderer(renderer),
      _scale(scale),
      _offset(offset),
      _software(IsSoftware(renderer)),
      _camera(camera),
      _blitter(renderer, _software ? FrameSurface(renderer) : nullptr, background) {}

GeometryBatch::~GeometryBatch() { Flush(); }

void GeometryBatch::AddTriangles(const std::shared_ptr<const Image>& texture, BlendMode blend,
                                 std::span<const Vertex> vertices, std::span<const int> indices) {
  SDL_Texture* sdlTexture = nullptr;
  if (texture) {
    sdlTexture = TextureCache::Get(texture);
    // A texture that could not be made draws nothing rather than a coloured block.
    if (!sdlTexture) return;
  }
  _converted.clear();
  for (const Vertex& v : vertices) {
    _converted.push_back({{v.position.x * _scale.x + _offset.x, v.position.y * _scale.y + _offset.y},
                          {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
                          {v.uv.x, v.uv.y}});
  }
  if (_software && !texture && blend == BlendMode::Alpha) {
    if (const auto fill = FilledRectOf(_converted, indices)) {
      Flush();  // keeps the drawing order
      if (_blitter.Fill(*fill)) {
        ++_drawCalls;
        return;
      }
    }
  }
  if (_software && texture) {
    if (CopyAsRect(texture, sdlTexture, blend, _converted, indices)) return;
    SDL_Point at{};
    if (const MeshPicture* picture = MeshPictureCache::Get(_renderer, texture, sdlTexture, _converted, indices, at)) {
      Flush();  // keeps the drawing order
      BlitPieces(picture->texture, blend, picture->pieces, at);
      ++_drawCalls;
      return;
    }
    // Triangles that change shape are filled by our own blitter, as SDL would fill them.
    Flush();  // keeps the drawing order
    if (_blitter.FillTriangles(sdlTexture, _converted, indices, ToArgb(blend))) {
      ++_drawCalls;
      return;
    }
  }
  Append(sdlTexture, blend, _converted, indices);
}

void GeometryBatch::BlitPieces(SDL_Texture* texture, BlendMode blend, std::span<const CopyPiece> pieces, SDL_Point at) {
  // Clear pieces are skipped, opaque ones copied outright.
  for (const CopyPiece& piece : pieces) {
    const bool replaces = piece.opaque && blend == BlendMode::Alpha;
    const SDL_Rect to{at.x + piece.rect.x, at.y + piece.rect.y, piece.rect.w, piece.rect.h};
    if (_blitter.Copy(texture, piece.rect, {to.x, to.y}, replaces ? ArgbBlend::Replace : ToArgb(blend), {})) continue;
    SDL_SetTextureBlendMode(texture, replaces ? SDL_BLENDMODE_NONE : ToSdl(blend));
    _blitter.Uncover(to);
    SDL_RenderCopy(_renderer, texture, &piece.rect, &to);
  }
}

bool GeometryBatch::CopyAsRect(const std::shared_ptr<const Image>& image, SDL_Texture* texture, BlendMode blend,
                               std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
  const auto quad = RectQuadOf(vertices, indices);
  if (!quad) return false;
  auto draw = RectDrawOf(*quad, image->Width(), image->Height());
  if (!draw) return false;
  const ScaledCopy* copy = nullptr;
  if (!draw->clip && (draw->key.sourceWidth != image->Width() || draw->key.sourceHeight != image->Height())) {
    // A scrolled texture's piece whose edge lands right on a texel shows another part of the
    // picture each time, never steady: the copy of the whole picture that its other frames are
    // drawn from serves it, rather than its part scaled on the fly.
    if (auto whole = ClippedWholeImage(*quad, image->Width(), image->Height())) {
      copy = ScaledTextureCache::Held(image, whole->key);
      if (copy) draw = whole;
    }
  }
  // Without a copy SDL scales and mirrors on the fly.
  if (!copy && draw->NeedsCopy()) copy = CopyOf(image, *draw, _camera);
  if (copy && copy->making) {
    if (BlitBeingMade(image, texture, *draw, *copy, blend)) return true;
    copy = nullptr;
  }
  const ScaledCopyKey& k = draw->key;
  SDL_Texture* source = copy ? copy->texture : texture;
  const SDL_Rect from = copy ? SDL_Rect{0, 0, copy->visible.w, copy->visible.h}
                             : SDL_Rect{k.sourceX, k.sourceY, k.sourceWidth, k.sourceHeight};
  const SDL_Rect part = copy ? copy->visible : SDL_Rect{0, 0, k.width, k.height};  // of the scaled picture
  const int flip = copy ? SDL_FLIP_NONE : (k.flipX ? SDL_FLIP_HORIZONTAL : 0) | (k.flipY ? SDL_FLIP_VERTICAL : 0);
  Flush();                   // keeps the drawing order
  if (!source) return true;  // a copy with nothing visible
  // A copy has the tint baked in.
  const SDL_Color c = copy ? SDL_Color{255, 255, 255, 255} : quad->color;
  SDL_SetTextureBlendMode(source, ToSdl(blend));
  SDL_SetTextureColorMod(source, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(source, c.a);
  if (!draw->turned) {
    const SDL_Rect to{draw->left + part.x, draw->top + part.y, part.w, part.h};
    const ClipScope clip(_renderer, draw->clip);
    if (clip.Empty()) {
      // Nothing of it inside the clip.
    } else if (copy) {
      BlitPieces(source, blend, copy->pieces, {to.x, to.y});
    } else if (_blitter.Copy(source, from, to, static_cast<SDL_RendererFlip>(flip), ToArgb(blend),
                             {c.r, c.g, c.b, c.a})) {
      // Blended by our own blitter.
    } else if (flip == SDL_FLIP_NONE) {
      _blitter.Uncover(to);
      SDL_RenderCopy(_renderer, source, &from, &to);
    } else {
      _blitter.Uncover(to);
      SDL_RenderCopyEx(_renderer, source, &from, &to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
  } else {
    const float halfWidth = static_cast<float>(k.width) / 2;
    const float halfHeight = static_cast<float>(k.height) / 2;
    const SDL_FRect to{draw->center.x - halfWidth + static_cast<float>(part.x),
                       draw->center.y - halfHeight + static_cast<float>(part.y), static_cast<float>(part.w),
                       static_cast<float>(part.h)};
    const SDL_FPoint pivot{halfWidth - static_cast<float>(part.x), halfHeight - static_cast<float>(part.y)};
    if (!_blitter.CopyTurned(source, from, to, draw->angleDegrees, pivot, static_cast<SDL_RendererFlip>(flip),
                             ToArgb(blend), {c.r, c.g, c.b, c.a})) {
      _blitter.Uncover(TurnedBounds(to, pivot));
      SDL_RenderCopyExF(_renderer, source, &from, &to, draw->angleDegrees, &pivot, static_cast<SDL_RendererFlip>(flip));
    }
  }
  // The copy took the tint with it; triangles drawn later tint by their vertices alone.
  SDL_SetTextureColorMod(source, 255, 255, 255);
  SDL_SetTextureAlphaMod(source, 255);
  ++_drawCalls;
  return true;
}

bool GeometryBatch::BlitBeingMade(const std::shared_ptr<const Image>& image, SDL_Texture* texture, const RectDraw& draw,
                                  const ScaledCopy& copy, BlendMode blend) {
  SDL_Surface* frame = _software ? FrameSurface(_renderer) : nullptr;
  if (!frame) return false;
  Flush();  // keeps the drawing order
  const ClipScope clip(_renderer, draw.clip);
  if (clip.Empty()) return true;
  const ScaledCopyKey& k = draw.key;
  // Only what lands inside the frame and the clip is sampled now.
  SDL_Rect shown = Inside({draw.left, draw.top, k.width, k.height}, {0, 0, frame->w, frame->h});
  if (SDL_RenderIsClipEnabled(_renderer)) {
    SDL_Rect narrowed{};
    SDL_RenderGetClipRect(_renderer, &narrowed);
    shown = Inside(shown, narrowed);
  }
  if (shown.w <= 0 || shown.h <= 0) return true;
  const SDL_Rect part{shown.x - draw.left, shown.y - draw.top, shown.w, shown.h};
  // The rows the copy holds are blitted from it. An untinted picture's other rows are blended
  // straight from the picture as the copy will show them, in one pass; a tinted one's are
  // sampled and tinted into the copy first.
  SDL_Rect fromCopy = part;
  if (k.tint == ScaledCopyKey{}.tint)
    fromCopy.h = std::clamp(ScaledTextureCache::SampledRows(copy) - part.y, 0, part.h);
  if (fromCopy.h > 0) {
    const std::uint32_t* pixels = ScaledTextureCache::PixelsBeingMade(image, k, copy, fromCopy);
    if (!pixels || !_blitter.Copy(pixels, k.width, fromCopy, {shown.x, shown.y}, ToArgb(blend))) return false;
  }
  if (fromCopy.h < part.h) {
    const ClipScope rest(_renderer, SDL_Rect{shown.x, shown.y + fromCopy.h, shown.w, part.h - fromCopy.h});
    const int flip = (k.flipX ? SDL_FLIP_HORIZONTAL : 0) | (k.flipY ? SDL_FLIP_VERTICAL : 0);
    // The copy's steps read the same picture: what they could read, this can.
    _blitter.Copy(texture, {k.sourceX, k.sourceY, k.sourceWidth, k.sourceHeight},
                  {draw.left, draw.top, k.width, k.height}, static_cast<SDL_RendererFlip>(flip), ToArgb(blend), {},
                  true);
  }
  ++_drawCalls;
  return true;
}

void GeometryBatch::Append(SDL_Texture* texture, BlendMode blend, std::span<const SDL_Vertex> vertices,
                           std::span<const int> indices) {
  if (texture != _texture || blend != _blend) {
    Flush();
    _texture = texture;
    _blend = blend;
  }
  const int base = static_cast<int>(_vertices.size());
  _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
  for (int i : indices) _indices.push_back(base + i);
}

void GeometryBatch::Flush() {
  if (_indices.empty()) return;
  if (_texture) {
    SDL_SetTextureBlendMode(_texture, ToSdl(_blend));
  } else {
    SDL_SetRenderDrawBlendMode(_renderer, ToSdl(_blend));
  }
  _blitter.Uncover(BoundsOf(_vertices));
  SDL_RenderGeometry(_renderer, _texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                     static_cast<int>(_indices.size()));
  ++_drawCalls;
  _vertices.clear();
  _indices.clear();
}

}  // namespace engine::sdl

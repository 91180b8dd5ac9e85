/*
 * Turns a sprite into one textured quad. LocalCorners works out the corners around the pivot from
 * size and flips; Bounds and Draw both start from it, so culling or layout by bounds agrees with
 * what is drawn. Draw then takes the corners through the transform and maps the sprite's rect to
 * texture coordinates. The setters mark a render change, which the scene signature counts.
 */
#include "engine/render/sprite_renderer.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/render_changes.hpp"
#include "engine/render/textured_quad.hpp"

namespace engine {

// A friend of SpriteRenderer, so that it can name the private members the registry reads and
// writes.
struct SpriteRendererFields {
  static std::vector<FieldInfo> Get() {
    return {Field("Sprite", &SpriteRenderer::_sprite), Field("Color", &SpriteRenderer::_color),
            Field("FlipX", &SpriteRenderer::_flipX), Field("FlipY", &SpriteRenderer::_flipY),
            Field("Size", &SpriteRenderer::_size)};
  }
};

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
  _sprite = std::move(sprite);
  RenderChanges::Mark();
}

void SpriteRenderer::SetColor(Color color) {
  _color = color;
  RenderChanges::Mark();
}

void SpriteRenderer::SetFlipX(bool flip) {
  _flipX = flip;
  RenderChanges::Mark();
}

void SpriteRenderer::SetFlipY(bool flip) {
  _flipY = flip;
  RenderChanges::Mark();
}

Vector2 SpriteRenderer::Size() const {
  if (_size) return *_size;
  // Without a sprite or a set size this is zero, so the corners collapse to a point.
  if (!_sprite) return {};
  const Vector3 s = _sprite->Bounds().Size();
  return {s.x, s.y};
}

void SpriteRenderer::SetSize(Vector2 size) {
  _size = size;
  RenderChanges::Mark();
}

std::array<Vector2, 3> SpriteRenderer::LocalCorners() const {
  const Vector2 pivot = _sprite ? _sprite->Pivot() : Vector2{0.5f, 0.5f};
  const Vector2 size = Size();
  // Mirroring is about the pivot, the transform's origin.
  const float sx = _flipX ? -1.0f : 1.0f;
  const float sy = _flipY ? -1.0f : 1.0f;
  // With size (2, 1) and pivot x 0.25, left is -0.5 and right 1.5; FlipX makes them 0.5 and -1.5.
  // The texture coordinates stay as they are, so the swapped corners alone mirror the picture.
  const float left = -pivot.x * size.x * sx;
  const float right = (1 - pivot.x) * size.x * sx;
  const float bottom = -pivot.y * size.y * sy;
  const float top = (1 - pivot.y) * size.y * sy;
  return {Vector2{left, bottom}, Vector2{right, bottom}, Vector2{left, top}};
}

engine::Bounds SpriteRenderer::Bounds() const {
  const auto c = LocalCorners();
  return WorldBoundsOfLocalRect(c[0], Vector2{c[1].x, c[2].y});
}

void SpriteRenderer::Draw(DrawContext& context) const {
  // A sprite faded out completely still costs a full blend of its area: skip it.
  if (!_sprite || !_sprite->Texture() || _color.a <= 0) return;
  const auto& image = *_sprite->Texture();
  // Three transformed corners fix the quad, rotation and skew included, as an affine map keeps it
  // a parallelogram.
  const auto& m = transform()->LocalToWorldMatrix();
  const auto c = LocalCorners();
  const Rect r = _sprite->GetRect();
  const float w = static_cast<float>(image.Width());
  const float h = static_cast<float>(image.Height());
  TexturedQuad quad;
  quad.bottomLeft = m.MultiplyPoint(c[0]).xy();
  quad.bottomRight = m.MultiplyPoint(c[1]).xy();
  quad.topLeft = m.MultiplyPoint(c[2]).xy();
  // The rect counts rows from the bottom; texture v counts from the top.
  quad.uvBottomLeft = {r.x / w, 1 - r.y / h};
  // In an image 100 high, a rect at y 20 with height 30 has v 0.8 at its bottom and 0.5 at its
  // top.
  quad.uvTopRight = {(r.x + r.width) / w, 1 - (r.y + r.height) / h};
  const Vector2 offset = TextureOffset();
  // The y offset changes sign for the same reason: v runs downwards.
  quad.uvOffset = {offset.x, -offset.y};
  quad.color = _color;
  AddTexturedQuad(context, _sprite->Texture(), Blend(), quad);
}

namespace {
const ComponentRegistration<SpriteRenderer, Renderer> registration("SpriteRenderer", SpriteRendererFields::Get());
}  // namespace

}  // namespace engine

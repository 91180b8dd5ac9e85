#pragma once
#include <array>
#include <memory>
#include <optional>

#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

// Draws a sprite at its transform, tinted, optionally mirrored about the pivot.
class SpriteRenderer : public Renderer {
 public:
  const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  Color GetColor() const { return _color; }
  void SetColor(Color color);
  bool FlipX() const { return _flipX; }
  void SetFlipX(bool flip);
  bool FlipY() const { return _flipY; }
  void SetFlipY(bool flip);
  // World units before the transform's scale; the sprite's own size unless set.
  Vector2 Size() const;
  void SetSize(Vector2 size);

  engine::Bounds Bounds() const override;
  void Draw(DrawContext& context) const override;
  bool HasContent() const override { return _sprite != nullptr; }

 private:
  friend struct SpriteRendererFields;
  // Local corners: bottom-left, bottom-right, top-left.
  std::array<Vector2, 3> LocalCorners() const;

  std::shared_ptr<Sprite> _sprite;
  Color _color = Color::White();
  bool _flipX = false;
  bool _flipY = false;
  std::optional<Vector2> _size;
};

}  // namespace engine

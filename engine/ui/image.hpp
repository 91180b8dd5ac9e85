#pragma once
#include <memory>

#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine::ui {

// A sprite (or, without one, a plain colour) filling its rectangle. Sliced, the sprite's
// borders (in its pixels, drawn at canvas scale) keep their size and only the middle
// stretches: rounded panels of any size from one small picture.
class Image : public Graphic {
 public:
  const std::shared_ptr<engine::Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<engine::Sprite> sprite) { _sprite = std::move(sprite); }
  bool Sliced() const { return _sliced; }
  void SetSliced(bool sliced) { _sliced = sliced; }
  RectOffset Border() const { return _border; }
  void SetBorder(RectOffset border) { _border = border; }

  void Draw(DrawContext& context, const UiDrawArgs& args) const override;

 private:
  friend struct ImageFields;
  std::shared_ptr<engine::Sprite> _sprite;
  bool _sliced = false;
  RectOffset _border;
};

}  // namespace engine::ui

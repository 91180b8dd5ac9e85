#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"

// Steps its object's picture through a list, wrapping; the first step shows the second picture.
class ChangableSprite : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> Sprites;

  void ChangeSprite(std::shared_ptr<engine::Sprite> sprite);
  void ChangeSpriteToNext();

  void Start() override;

 private:
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  int _spriteIndex = 0;
};

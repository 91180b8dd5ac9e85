#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"

// Shows one picture of a list by number, or the picture its object started with; meant for
// calls bound in scene data (buttons, animation events).
class SpriteChanger : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> Sprites;

  void ChangeSprite(int spriteNo);
  void ChangeToInitialSprite();

  void Start() override { Initialize(); }

 private:
  void Initialize();

  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  std::shared_ptr<engine::Sprite> _initialSprite;
  bool _initialized = false;
};

#pragma once
#include "engine/core/component.hpp"
#include "engine/render/sprite_renderer.hpp"

// Keeps a bee the right way up: its picture turns over while it flies heading left.
class BeeController : public engine::Component {
 public:
  void Start() override;
  void Update() override;

  // Angles in degrees, any turn.
  static bool IsUpsideDown(float angleDegrees);

 private:
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

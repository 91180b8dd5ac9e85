#pragma once
#include <memory>

#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

class ParticleSystem;

// Draws the particles of the ParticleSystem on its object, each a square of the particle's
// size showing Sprite (plain colour squares without one), tinted by the particle's colour and
// blended by the material's shader ("Particles/Alpha Blended", "Particles/Additive" ...).
// Each particle is sent on its own, only over the part of its square where the picture is not
// clear, and not at all once faded out completely: those parts would show nothing.
class ParticleSystemRenderer : public Renderer {
 public:
  const std::shared_ptr<engine::Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<engine::Sprite> sprite) { _sprite = std::move(sprite); }

  engine::Bounds Bounds() const override;
  void Draw(DrawContext& context) const override;
  bool HasContent() const override;

 private:
  friend struct ParticleSystemRendererFields;
  std::shared_ptr<ParticleSystem> System() const;

  std::shared_ptr<engine::Sprite> _sprite;
};

}  // namespace engine

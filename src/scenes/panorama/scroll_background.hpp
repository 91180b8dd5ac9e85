#pragma once
#include <memory>

#include "engine/core/component.hpp"

namespace engine {
class Material;
}
class GlobalMovementAndZoom;

// Scrolls its renderer's texture in step with the world.
class ScrollBackground : public engine::Component {
 public:
  float xVelocityFactor = 0;
  float offsetVelocityFactor = 16;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<engine::Material> _material;
  engine::Ref<GlobalMovementAndZoom> _world;
};

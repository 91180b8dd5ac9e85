#pragma once
#include "engine/core/component.hpp"

class SunController;
class MovingParticleController;

// Bubbles by day, stars by night: the emitter on its object takes the material that fits the
// sun each time the sun rises or sets.
class BubbleMaterialChanger : public engine::Component {
 public:
  engine::Ref<SunController> Sun;

  void Start() override;
  void Update() override;

 private:
  bool _sunIsUpLast = false;
  engine::Ref<MovingParticleController> _particleController;
};

#pragma once
#include "engine/core/component.hpp"

class GlobalMovementAndZoom;

// Moves its object with the scrolling world.
class GlobalMovable : public engine::Component {
 public:
  bool IsOn = true;
  // Off screen, the object only moves toward x = 0, never farther away.
  bool StopWhenOutOfScreen = false;

  void Start() override;
  void Update() override;

 private:
  engine::Ref<GlobalMovementAndZoom> _world;
};

#pragma once
#include "engine/async/task.hpp"
#include "engine/core/component.hpp"

// Puts its object on the bottom edge of a view centred on the origin, half a second after the
// scene starts (once the camera has been fitted to the screen).
class GroundColliderController : public engine::Component {
 public:
  void Start() override;

 private:
  engine::Task<> PlaceAtBottom();
};

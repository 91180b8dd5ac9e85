#pragma once
#include "engine/core/component.hpp"

// Keeps its object on the main camera: at the camera's place and scaled with its zoom, so the
// scene sprites below it stay at the same spot of the screen however the camera moves.
class CameraViewAnchor : public engine::Component {
 public:
  void Start() override;
  void LateUpdate() override;

 private:
  float _initialSize = 0;
};

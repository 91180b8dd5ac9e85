#pragma once
#include "engine/core/component.hpp"

// Fits its camera to the screen's shape: squarer screens (aspect below 1.5) see a taller view.
class CameraFitScript : public engine::Component {
 public:
  void Start() override;
};

#pragma once
#include "src/scenes/props/drift_up_controller.hpp"

// A kite drifting up and always off to the right, with the wind.
class KiteController : public DriftUpController {
 public:
  KiteController() : DriftUpController(-20, 0) {}
};

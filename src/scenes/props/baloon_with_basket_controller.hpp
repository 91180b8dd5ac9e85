#pragma once
#include "src/scenes/props/drift_up_controller.hpp"

// A hot-air balloon drifting up and off to either side.
class BaloonWithBasketController : public DriftUpController {
 public:
  BaloonWithBasketController() : DriftUpController(-20, 20) {}
};

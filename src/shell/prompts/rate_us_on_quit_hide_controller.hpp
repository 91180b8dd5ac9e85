#pragma once
#include "engine/core/component.hpp"

// Shows the quit panel's rate-us button only after a purposeful walk out. Once hidden it stays
// hidden (an inactive object runs no frames) until the menu is loaded again.
class RateUsOnQuitHideController : public engine::Component {
 public:
  void Start() override;
  void Update() override;
};

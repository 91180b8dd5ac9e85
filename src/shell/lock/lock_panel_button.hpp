#pragma once
#include <string>

#include "engine/core/component.hpp"

// Binds the Button of its object to an operation of the LockButtonController above it, by name
// as scene files give it: "SetLockAndClosePanel", "ClosePanel" or "CloseUnlockPanel".
class LockPanelButton : public engine::Component {
 public:
  std::string Operation;

  void Start() override;
};

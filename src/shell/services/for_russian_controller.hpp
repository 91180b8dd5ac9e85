#pragma once
#include "engine/core/component.hpp"

// Shows the menu's "FRPanel" on the first visit of "Menu" in a run while the remote switch
// ShowForRussians is off; hides it on every other start.
class ForRussianController : public engine::Component {
 public:
  void Start() override;

  // A fresh process again (tests).
  static void ForgetShown() { _wasShown = false; }

 private:
  static inline bool _wasShown = false;
};

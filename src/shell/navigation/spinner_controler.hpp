#pragma once
#include "engine/core/component.hpp"

// The loading spinner: hidden until a scene load shows it, then spinning in the middle of
// the view. Each change goes to the trace as `spinner` with `visible`.
class SpinnerControler : public engine::Component {
 public:
  void Start() override;
  // Activates the spinner and plays its animator state "Main".
  void Show();
  void Hide();
};

#pragma once
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"

// An on-screen frame rate, smoothed over about ten frames.
class PerformanceController : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> FpsText;

  void Update() override;

 private:
  float _deltaTime = 0;  // smoothed frame time, seconds
};

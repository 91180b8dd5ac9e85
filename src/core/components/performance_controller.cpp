#include "src/core/components/performance_controller.hpp"

#include <cmath>
#include <string>

#include "engine/core/registry.hpp"
#include "engine/time/time.hpp"

void PerformanceController::Update() {
  _deltaTime += (engine::Time::DeltaTime() - _deltaTime) * 0.1f;
  const auto label = FpsText.Lock();
  if (!label) return;
  // No frame time measured yet (a paused clock): no rate to show.
  const int fps = _deltaTime > 0 ? static_cast<int>(std::ceil(1.0f / _deltaTime)) : 0;
  label->SetText(std::to_string(fps));
}

namespace {
const engine::ComponentRegistration<PerformanceController> registration(
    "PerformanceController", {engine::Field("FpsText", &PerformanceController::FpsText)});
}  // namespace

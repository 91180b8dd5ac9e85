#pragma once
#include <memory>
#include <optional>

#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/math.hpp"

class GlobalZoom;
class TouchInfo;

// Makes its object zoomable by a tap, through the scene's GlobalZoom.
class Zoomable : public engine::Component {
 public:
  float ZoomValue = 4;
  engine::Vector2 Correction;
  bool ResetZoomOnSwipe = true;
  int ResetZoomAfterMs = 6000;

  // Completes at once; the demo mode calls it without a reset time.
  engine::Task<void> ZoomOn(std::optional<int> resetAfterMs);
  // Returns the camera if this object (by name) is the zoomed one.
  void Reset();
  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::Ref<GlobalZoom> _globalZoom;
  engine::Subscription _touchHandler;
};

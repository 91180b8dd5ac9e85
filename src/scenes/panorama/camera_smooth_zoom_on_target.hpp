#pragma once
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/transform.hpp"

class TouchInfo;

// A stand-alone tap-to-zoom onto one target, without the scene's GlobalZoom: no events, no
// guard against a running move.
class CameraSmoothZoomOnTarget : public engine::Component {
 public:
  engine::Ref<engine::Transform> Target;
  float ZoomValue = 4;
  bool ResetIfClickedOutside = false;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  bool _isZoomed = false;
  float _initialZoom = 5;
  engine::Subscription _touchHandler;
};

/*
 * Turns touch events into camera glides: a click on the target zooms onto it, and a later touch
 * event that is not such a click can glide back to the orthographic size read at start. Both
 * glides are routines tied to this component, and nothing here waits for them.
 */
#include "src/scenes/panorama/camera_smooth_zoom_on_target.hpp"

#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/camera.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/scenes/panorama/camera_smooth_zoom.hpp"

namespace {
constexpr float kMoveSeconds = 1.0f;
}  // namespace

void CameraSmoothZoomOnTarget::Start() {
  // Without a main camera the default size stays as the one to return to.
  if (const auto camera = engine::Camera::Main()) _initialZoom = camera->OrthographicSize();
}

void CameraSmoothZoomOnTarget::OnEnable() {
  _touchHandler = TouchInspector::OnTouch.Subscribe(*this, &CameraSmoothZoomOnTarget::TouchInspector_OnTouch);
}

void CameraSmoothZoomOnTarget::OnDisable() { _touchHandler.Reset(); }

void CameraSmoothZoomOnTarget::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  const auto target = Target.Lock();
  if (target && touchInfo.WasOnlyClicked(*target)) {
    _isZoomed = true;
    CameraSmoothZoom::MoveToPositionAndZoom(*this, target->Position(), ZoomValue, kMoveSeconds);
  } else if (_isZoomed && ResetIfClickedOutside) {
    // Cleared here so that one zoom gets one return glide, however many touch events follow.
    _isZoomed = false;
    CameraSmoothZoom::Reset(*this, _initialZoom, kMoveSeconds);
  }
}

namespace {
const engine::ComponentRegistration<CameraSmoothZoomOnTarget> registration(
    "CameraSmoothZoomOnTarget",
    {engine::Field("Target", &CameraSmoothZoomOnTarget::Target),
     engine::Field("ZoomValue", &CameraSmoothZoomOnTarget::ZoomValue),
     engine::Field("ResetIfClickedOutside", &CameraSmoothZoomOnTarget::ResetIfClickedOutside)});
}  // namespace

/*
 * Passes a click on this object to the scene's GlobalZoom as a zoom target. OnEnable subscribes to
 * touches and OnDisable drops the subscription, so a disabled object ignores taps; Start looks the
 * zoom up, and until then ZoomOn and Reset do nothing.
 */
#include "src/scenes/panorama/zoomable.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/scenes/panorama/global_zoom.hpp"

void Zoomable::Start() { _globalZoom = GlobalZoom::GetInstance(); }

void Zoomable::OnEnable() {
  _touchHandler = TouchInspector::OnTouch.Subscribe(*this, &Zoomable::TouchInspector_OnTouch);
}

void Zoomable::OnDisable() { _touchHandler.Reset(); }

void Zoomable::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.WasOnlyClicked(*transform())) ZoomOn(ResetZoomAfterMs).Forget();
}

engine::Task<void> Zoomable::ZoomOn(std::optional<int> resetAfterMs) {
  // Nothing is awaited here: the zoom is only asked for, and only while it is on.
  if (const auto zoom = _globalZoom.Lock(); zoom && zoom->IsOn)
    zoom->ZoomOnTarget(transform(), ZoomValue, engine::Vector3{Correction.x, Correction.y, 0}, resetAfterMs);
  co_return;
}

void Zoomable::Reset() {
  const auto zoom = _globalZoom.Lock();
  if (!zoom) return;
  const auto zoomed = zoom->ZoomedObject.Lock();
  // Compared by name, so another object with the same name counts as this one.
  if (zoomed && zoomed->gameObject()->Name() == gameObject()->Name()) zoom->ResetZoom();
}

namespace {
const engine::ComponentRegistration<Zoomable> registration(
    "Zoomable", {engine::Field("ZoomValue", &Zoomable::ZoomValue), engine::Field("Correction", &Zoomable::Correction),
                 engine::Field("ResetZoomOnSwipe", &Zoomable::ResetZoomOnSwipe),
                 engine::Field("ResetZoomAfterMs", &Zoomable::ResetZoomAfterMs)});
}  // namespace

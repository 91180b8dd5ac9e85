/*
 * Runs one camera move at a time: ZoomOnTarget and ResetZoom lower _zoomReady before starting a
 * glide, and the glide's callback, CameraArrived, raises it. Requests in between are dropped, not
 * queued. Update counts down an optional automatic return and also brings the camera back when the
 * zoomed object is gone; a wide enough swipe can do so too. FocusOn and FocusOff are raised as a
 * glide is started, not on arrival.
 */
#include "src/scenes/panorama/global_zoom.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/trace.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/scenes/panorama/camera_smooth_zoom.hpp"
#include "src/scenes/panorama/zoomable.hpp"

engine::Ref<GlobalZoom> GlobalZoom::_instance;

namespace {
constexpr float kMoveSeconds = 1.0f;
}  // namespace

std::shared_ptr<GlobalZoom> GlobalZoom::GetInstance() { return _instance.Lock(); }

void GlobalZoom::Awake() { _instance = engine::Ref<GlobalZoom>::FromRaw(this); }

void GlobalZoom::OnDestroy() {
  // A later scene must never read a dead zoom.
  if (_instance.LockAny().get() == this) _instance = nullptr;
}

void GlobalZoom::Start() {
  if (const auto camera = engine::Camera::Main()) {
    _initialZoom = camera->OrthographicSize();
    // The orthographic size is half the view's height: size 5 at an aspect of 1.6 gives 2 * 5 *
    // 1.6 = 16 units.
    _screenWidth = 2 * _initialZoom * camera->Aspect();
  }
}

void GlobalZoom::OnEnable() {
  _touchHandler = TouchInspector::OnTouch.Subscribe(*this, &GlobalZoom::TouchInspector_OnTouch);
  _swipeHandler = TouchInspector::OnSwipe.Subscribe(*this, &GlobalZoom::TouchInspector_OnSwipe);
  _swipeMovingHandler = TouchInspector::OnSwipeMoving.Subscribe(*this, &GlobalZoom::TouchInspector_OnSwipeMoving);
}

void GlobalZoom::OnDisable() {
  _touchHandler.Reset();
  _swipeHandler.Reset();
  _swipeMovingHandler.Reset();
}

void GlobalZoom::RaiseFocus(const FocusEvent& event, const char* type, const std::string& sender,
                            const engine::Ref<engine::Transform>& target) const {
  // Traced before the listeners run, so events they raise in turn appear after this one.
  if (engine::Trace::Enabled()) engine::Trace::Emit("event", {{"type", type}, {"fields", {{"sender", sender}}}});
  event.Invoke(sender, target);
}

float GlobalZoom::AimInsideFullView(float y, float size) const {
  // The scenes are laid out for the full view: a zoomed view that reached past its bottom or
  // top edge would show the empty sky under the ground.
  const float reach = std::max(0.0f, _initialZoom - size);
  // With a full size of 5 and a zoom to 4 the reach is 1, so y = 2.5 becomes 1. A size of 5 or
  // more leaves no reach and gives y = 0.
  return std::clamp(y, -reach, reach);
}

void GlobalZoom::ZoomOnTarget(const std::shared_ptr<engine::Transform>& target, std::optional<float> zoomValue,
                              std::optional<engine::Vector3> correction, std::optional<int> resetAfterMs) {
  if (!IsOn || !_zoomReady || !target) return;
  // Leaving one object for another ends the first zoom for its listeners: a house left for its
  // neighbour must bring back what it hid.
  if (_isZoomed) RaiseFocus(FocusOff, "FocusOff", _zoomedObjectName, ZoomedObject);
  // Lowered before the glide starts: one that finds no main camera calls back without waiting a
  // frame, and lowering the flag after that would shut out further zooms.
  _zoomReady = false;
  _isZoomed = true;
  if (resetAfterMs) {
    _resetZoomAfterMs = static_cast<float>(*resetAfterMs);
    _lastZoomTimeTarget = resetAfterMs;
  }
  engine::Vector3 aim = target->Position();
  // Added before the clamp, so a correction cannot push the view past the top or bottom edge
  // either.
  if (correction) aim = aim + *correction;
  const float size = zoomValue.value_or(ZoomValue);
  aim.y = AimInsideFullView(aim.y, size);
  CameraSmoothZoom::MoveToPositionAndZoom(*this, aim, size, kMoveSeconds,
                                          engine::BindAlive(*this, &GlobalZoom::CameraArrived));
  // Set before FocusOn goes out, so listeners that read ZoomedObject find the new target.
  ZoomedObject = target;
  _zoomedObjectName = target->gameObject()->Name();
  RaiseFocus(FocusOn, "FocusOn", _zoomedObjectName, ZoomedObject);
}

void GlobalZoom::ResetZoom() {
  // `_isZoomed` rather than a live ZoomedObject: an object destroyed while zoomed must still
  // bring the camera back and restart the world.
  if (!IsOn || !_zoomReady || !_isZoomed) return;
  _zoomReady = false;
  CameraSmoothZoom::Reset(*this, _initialZoom, kMoveSeconds, engine::BindAlive(*this, &GlobalZoom::CameraArrived));
  // Must precede the clearing of ZoomedObject, which is passed by reference.
  RaiseFocus(FocusOff, "FocusOff", _zoomedObjectName, ZoomedObject);
  ZoomedObject = nullptr;
  _resetZoomAfterMs.reset();
  _isZoomed = false;
}

void GlobalZoom::CameraArrived() { _zoomReady = true; }

// The reference is also null after a normal return, so _isZoomed is needed to tell the two cases
// apart.
bool GlobalZoom::ZoomedObjectGone() const { return _isZoomed && !ZoomedObject; }

void GlobalZoom::Update() {
  if (!IsOn) return;
  if (_zoomReady && ZoomedObjectGone()) {
    ResetZoom();
    return;
  }
  // Time counts only while the camera rests, so a delay of 3000 starts after the glide in. A frame
  // of 0.02 s takes off 20.
  if (_resetZoomAfterMs && *_resetZoomAfterMs > 0 && _zoomReady) *_resetZoomAfterMs -= engine::Time::DeltaTime() * 1000;
  // A delay of 0 is due while the camera still glides in; ResetZoom refuses then and is called
  // again each frame until arrival.
  if (_resetZoomAfterMs && *_resetZoomAfterMs <= 0) ResetZoom();
}

void GlobalZoom::SetZoomTime(int resetAfterMs) {
  // Only a countdown still running can be changed; a zoom opened without a delay does not gain one
  // here.
  if (!IsOn || !_zoomReady || !_resetZoomAfterMs || *_resetZoomAfterMs <= 0) return;
  _resetZoomAfterMs = static_cast<float>(resetAfterMs);
}

void GlobalZoom::SetZoomTimeToLastTarget() {
  if (!IsOn || !_zoomReady || !_resetZoomAfterMs || *_resetZoomAfterMs <= 0) return;
  // Starts the count again from the delay last given to ZoomOnTarget.
  if (_lastZoomTimeTarget)
    _resetZoomAfterMs = static_cast<float>(*_lastZoomTimeTarget);
  else
    _resetZoomAfterMs.reset();
}

void GlobalZoom::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (!IsOn) return;
  if (touchInfo.Phase == engine::TouchPhase::Began) _fingerId = touchInfo.FingerId();
}

void GlobalZoom::TouchInspector_OnSwipe(TouchInfo& touchInfo) {
  if (!IsOn) return;
  _swipeIsOn = touchInfo.Phase != engine::TouchPhase::Ended;
  if (touchInfo.Phase == engine::TouchPhase::Began || touchInfo.Phase == engine::TouchPhase::Ended)
    _fingerId = touchInfo.FingerId();
}

void GlobalZoom::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
  if (!IsOn || touchInfo.FingerId() != _fingerId) return;
  _swipeIsOn = touchInfo.Phase != engine::TouchPhase::Ended;
  if (!touchInfo.IsSwipe || !_isZoomed) return;
  const float width = std::fabs(touchInfo.EndPositionWorldPoint().x - touchInfo.StartPositionWorldPoint().x);
  // Measured from the swipe's start in either direction: on a view 16 units wide it must exceed
  // 3.2.
  if (width <= 0.2f * _screenWidth) return;
  const auto zoomed = ZoomedObject.Lock();
  const auto zoomable = zoomed ? zoomed->GetComponent<Zoomable>() : nullptr;
  // Only a live Zoomable with ResetZoomOnSwipe off keeps the zoom; an object without that
  // component is left.
  if (!zoomable || zoomable->ResetZoomOnSwipe) ResetZoom();
}

namespace {
const engine::ComponentRegistration<GlobalZoom> registration("GlobalZoom",
                                                             {engine::Field("IsOn", &GlobalZoom::IsOn),
                                                              engine::Field("ZoomValue", &GlobalZoom::ZoomValue)});
}  // namespace

/*
 * Keeps the state that scrolling objects read each frame. Swipe-move events turn the tracked
 * finger's travel into Offset, Update drops that step once its frame has passed, and the zoom's
 * focus events switch the world off and on. The zoom is looked up in Start, and its handlers are
 * attached there first.
 */
#include "src/scenes/panorama/global_movement_and_zoom.hpp"

#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/time/time.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/scenes/panorama/global_zoom.hpp"

engine::Ref<GlobalMovementAndZoom> GlobalMovementAndZoom::_instance;

std::shared_ptr<GlobalMovementAndZoom> GlobalMovementAndZoom::GetInstance() { return _instance.Lock(); }

// Published in Awake because other components fetch the instance in their Start.
void GlobalMovementAndZoom::Awake() { _instance = engine::Ref<GlobalMovementAndZoom>::FromRaw(this); }

void GlobalMovementAndZoom::OnDestroy() {
  if (_instance.LockAny().get() == this) _instance = nullptr;
}

void GlobalMovementAndZoom::SetIsOn(bool on) {
  // Keeps IsOnHasChanged to real changes, so callers may repeat a value freely.
  if (_isOn == on) return;
  _isOn = on;
  IsOnHasChanged.Invoke(*this);
}

void GlobalMovementAndZoom::AddZoomHandlers(GlobalZoom& zoom) {
  _focusOnHandler = zoom.FocusOn.Subscribe(*this, &GlobalMovementAndZoom::_globalZoom_FocusOn);
  _focusOffHandler = zoom.FocusOff.Subscribe(*this, &GlobalMovementAndZoom::_globalZoom_FocusOff);
}

void GlobalMovementAndZoom::OnEnable() {
  _touchHandler = TouchInspector::OnTouch.Subscribe(*this, &GlobalMovementAndZoom::TouchInspector_OnTouch);
  _swipeHandler = TouchInspector::OnSwipe.Subscribe(*this, &GlobalMovementAndZoom::TouchInspector_OnSwipe);
  _swipeMovingHandler =
      TouchInspector::OnSwipeMoving.Subscribe(*this, &GlobalMovementAndZoom::TouchInspector_OnSwipeMoving);
  // The reference is filled in Start, so this acts only on an enable that comes after it.
  if (const auto zoom = _globalZoom.Lock()) AddZoomHandlers(*zoom);
}

void GlobalMovementAndZoom::Start() {
  if (!_globalZoom) {
    _globalZoom = GlobalZoom::GetInstance();
    if (const auto zoom = _globalZoom.Lock()) AddZoomHandlers(*zoom);
  }
  // Kept for RestartTracking, which puts xVelocity back to this value.
  _xVelocityInitial = xVelocity;
}

void GlobalMovementAndZoom::Update() {
  // A step set by a drag event in frame 100 is zeroed by the first Update of frame 101. An Offset
  // written from outside with no drag step pending has no frame and is left alone.
  if (_dragStepFrame && *_dragStepFrame != engine::Time::FrameCount()) {
    Offset = 0;
    _dragStepFrame.reset();
  }
  if (_isOn) _lastDispached += engine::Time::DeltaTime();
}

void GlobalMovementAndZoom::OnDisable() {
  _touchHandler.Reset();
  _swipeHandler.Reset();
  _swipeMovingHandler.Reset();
  _focusOnHandler.Reset();
  _focusOffHandler.Reset();
  _instance = nullptr;
}

// Forgetting the previous point makes the next move event yield a step of 0 instead of a jump from
// where the last drag ended.
void GlobalMovementAndZoom::RestartTracking(int fingerId) {
  _fingerId = fingerId;
  xVelocity = _xVelocityInitial;
  Offset = 0;
  _dragStepFrame.reset();
  _prevPositionWorldPoint.reset();
}

void GlobalMovementAndZoom::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.Phase == engine::TouchPhase::Began) RestartTracking(touchInfo.FingerId());
  // A finger the system took away ends its drag as a lifted one would.
  if (touchInfo.Phase == engine::TouchPhase::Canceled && touchInfo.FingerId() == _fingerId) {
    _swipeIsOn = false;
    RestartTracking(touchInfo.FingerId());
  }
}

void GlobalMovementAndZoom::TouchInspector_OnSwipe(TouchInfo& touchInfo) {
  _swipeIsOn = touchInfo.Phase != engine::TouchPhase::Ended;
  if (touchInfo.Phase == engine::TouchPhase::Began || touchInfo.Phase == engine::TouchPhase::Ended)
    RestartTracking(touchInfo.FingerId());
}

void GlobalMovementAndZoom::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
  // Moves of a second finger are ignored; mixing two fingers' points would make the step leap
  // between them.
  if (touchInfo.FingerId() != _fingerId) return;
  _swipeIsOn = touchInfo.Phase != engine::TouchPhase::Ended;
  const engine::Vector3 current = touchInfo.EndPositionWorldPoint();
  if (IsSwipeActive) {
    // From x = 2.0 to x = 1.7 the step is 0.3, and subtracting it carries the objects left along
    // with the finger.
    Offset = _prevPositionWorldPoint ? _prevPositionWorldPoint->x - current.x : 0;
    _dragStepFrame = engine::Time::FrameCount();
  }
  // Stored even while IsSwipeActive is off, so switching it on in mid-drag gives the travel since
  // the last event, not the whole drag.
  _prevPositionWorldPoint = current;
}

void GlobalMovementAndZoom::_globalZoom_FocusOn(const std::string&, const engine::Ref<engine::Transform>&) {
  SetIsOn(false);
}

void GlobalMovementAndZoom::_globalZoom_FocusOff(const std::string&, const engine::Ref<engine::Transform>&) {
  SetIsOn(true);
}

namespace {
const engine::ComponentRegistration<GlobalMovementAndZoom> registration(
    "GlobalMovementAndZoom", {engine::Field("xVelocity", &GlobalMovementAndZoom::xVelocity),
                              engine::Field("IsSwipeActive", &GlobalMovementAndZoom::IsSwipeActive)});
}  // namespace

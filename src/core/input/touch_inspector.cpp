/*
 * Turns touches or the mouse into gesture records and raises OnTouch, OnSwipe and OnSwipeMoving.
 * Update reads one input source per frame and feeds Began, Moved and Ended, which refresh
 * positions and hit lists before DetectOrUpdateSwipe judges the path and DetectTouch reports the
 * touch. When a record allows breaks, the end of a swipe is parked in _delayOn, _delayTimer and
 * _lastDelayedTouchInfo until the finger returns, another finger displaces it or the time runs
 * out. Records stay in _touches once created, so the held pointer remains valid.
 */
#include "src/core/input/touch_inspector.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "src/core/input/touch_inspector_helper.hpp"

TouchInspector::Event TouchInspector::OnTouch;
TouchInspector::Event TouchInspector::OnSwipe;
TouchInspector::Event TouchInspector::OnSwipeMoving;

namespace {

constexpr int kPriorityTagCount = 10;

const char* PhaseName(engine::TouchPhase phase) {
  switch (phase) {
    case engine::TouchPhase::Began:
      return "began";
    case engine::TouchPhase::Moved:
      return "moved";
    case engine::TouchPhase::Stationary:
      return "stationary";
    case engine::TouchPhase::Ended:
      return "ended";
    case engine::TouchPhase::Canceled:
      return "cancelled";
  }
  return "began";
}

// The trace names objects by path; hit lists hold transform ids.
nlohmann::json HitPaths(const std::vector<std::int32_t>& ids) {
  nlohmann::json paths = nlohmann::json::array();
  for (const auto id : ids) {
    std::string path;
    // Each id costs a walk over the loaded objects; TraceTouch returns early when tracing is off,
    // so normal play does not pay for it.
    engine::GameObject::ForEachLoaded([&](engine::GameObject& o) {
      if (path.empty() && static_cast<std::int32_t>(o.transform()->GetInstanceID()) == id) path = o.Path();
    });
    // An id that matches no loaded object leaves an empty string, so the paths line up with the
    // ids.
    paths.push_back(path);
  }
  return paths;
}

void TraceTouch(const char* kind, const TouchInfo& info) {
  if (!engine::Trace::Enabled()) return;
  const bool began = info.Phase == engine::TouchPhase::Began;
  engine::Trace::Emit(kind, {{"finger", info.FingerId()},
                             {"phase", PhaseName(info.Phase)},
                             {"swipe", info.IsSwipe},
                             {"hits", HitPaths(began ? info.StartInstancesIds : info.EndInstancesIds)}});
}

}  // namespace

std::vector<std::int32_t> TouchInspector::GetHitsNamesUnityTags(engine::Vector3 touchPosition) {
  std::vector<std::int32_t> hits;
  const auto camera = engine::Camera::Main();
  // Without a main camera the touch is still reported, with empty hit lists.
  if (!camera) return hits;
  // An orthographic camera's ray is perpendicular to the world plane: a point query.
  const engine::Vector3 world = camera->ScreenToWorldPoint(touchPosition);
  for (const auto& collider : engine::Physics2D::OverlapPointAll({world.x, world.y})) {
    hits.push_back(static_cast<std::int32_t>(collider->transform()->GetInstanceID()));
  }
  return hits;
}

std::vector<std::int32_t> TouchInspector::GetHitsNamesTaggable(engine::Vector3 touchPosition, bool useSingleTouch) {
  auto hits = GetHitsNamesUnityTags(touchPosition);
  if (!useSingleTouch) return hits;
  // The lowest number wins: with hits tagged singleTouch_p1 and singleTouch_p3, p0 finds nothing
  // and the p1 objects are returned alone. If no priority tag is under the finger, the full list
  // comes back.
  for (int i = 0; i < kPriorityTagCount; ++i) {
    auto narrowed = TouchInspectorHelper::WithTaggableTag(hits, "singleTouch_p" + std::to_string(i));
    if (!narrowed.empty()) return narrowed;
  }
  return hits;
}

std::vector<std::int32_t> TouchInspector::GetHitsNames(engine::Vector3 touchPosition, bool useTaggable,
                                                       bool useSingleTouch) {
  return useTaggable ? GetHitsNamesTaggable(touchPosition, useSingleTouch) : GetHitsNamesUnityTags(touchPosition);
}

// A record is made on a finger's first use and then reused. Began does not reset the break delay,
// so a value set through SetSwipeBreakDelay holds for later gestures too.
TouchInfo& TouchInspector::GetOrAddTouchInfo(int fingerId) {
  auto& slot = _touches[fingerId];
  if (!slot) slot = std::make_unique<TouchInfo>(fingerId);
  return *slot;
}

void TouchInspector::DetectTouch(TouchInfo& touchInfo) {
  TraceTouch("touch", touchInfo);
  OnTouch.Invoke(touchInfo);
}

void TouchInspector::SendSwipe(TouchInfo& touchInfo, bool moving) {
  if (moving) {
    OnSwipeMoving.Invoke(touchInfo);
  } else {
    TraceTouch("swipe", touchInfo);
    OnSwipe.Invoke(touchInfo);
  }
}

// With minDistanceForSwipe at 20 and moves of 15 pixels to the right, the totals checked are 0, 15
// and 30, so the third move is the first to count as a swipe.
void TouchInspector::DetectOrUpdateSwipe(TouchInfo& t, bool moving) {
  // Judged on the path summed before this move, so a swipe is noticed one step late.
  if (SwipeDistanceCheckMet(t)) {
    t.IsSwipe = true;
    // The axis comes from the summed path, the sign from the net distance since the start. After
    // 30 up and 40 down with no sideways movement the net is -10, so Direction is Down.
    if (IsVerticalSwipe(t))
      t.Direction = t.EndPosition.y - t.StartPosition.y > 0 ? DirectionEnum::Up : DirectionEnum::Down;
    else
      t.Direction = t.EndPosition.x - t.StartPosition.x > 0 ? DirectionEnum::Right : DirectionEnum::Left;
    SendSwipe(t, moving);
  }
  t.TotalDistanceHorizontal += HorizontalMovementDistance(t);
  t.TotalDistanceVertical += VerticalMovementDistance(t);
  // Must come after both sums, which measure from PrevPosition; a second call at the same position
  // then adds nothing.
  t.PrevPosition = t.EndPosition;
}

void TouchInspector::Began(TouchInfo& info, engine::Vector3 position) {
  // Returning early keeps the start position, totals and IsSwipe, and raises no OnTouch for the
  // renewed press.
  if (IsHeld(info)) {
    // The finger came back within the hold: its gesture goes on on the same record.
    _delayOn = false;
    return;
  }
  info.StartPosition = info.PrevPosition = info.EndPosition = position;
  info.TotalDistanceVertical = info.TotalDistanceHorizontal = 0;
  info.StartInstancesIds = GetHitsNames(info.StartPosition, UseTaggable, /*useSingleTouch=*/true);
  info.EndInstancesIds = GetHitsNames(info.EndPosition, UseTaggable, /*useSingleTouch=*/true);
  info.IsSwipe = false;
  DetectTouch(info);
}

void TouchInspector::Moved(TouchInfo& info, engine::Vector3 position) {
  // If this finger is itself the held one, the hold is dropped without sending its end, because
  // the gesture goes on.
  ClearHoldBy(info);
  UpdateEnd(info, position);
  DetectOrUpdateSwipe(info, /*moving=*/true);
}

void TouchInspector::UpdateEnd(TouchInfo& info, engine::Vector3 position) {
  info.EndPosition = position;
  info.EndInstancesIds = GetHitsNames(info.EndPosition, UseTaggable, /*useSingleTouch=*/true);
}

void TouchInspector::Ended(TouchInfo& info, bool logBreak) {
  // The delay is 0 unless set, so by default ends are delivered at once. IsSwipe was set by an
  // earlier move; a swipe first noticed by the check below is sent straight away, not held.
  if (info.AllowSwipeBreaksLessThanMs() > 0 && info.IsSwipe) {
    // The finger may come back: hold the end of the swipe for a moment.
    ClearHoldBy(info);
    if (logBreak) engine::Log::Info("Break");
    // These fields are overwritten only after ClearHoldBy, which may still have to deliver the
    // record they point to.
    _delayOn = true;
    _lastDelayedTouchInfo = &info;
    _delayTimer = info.AllowSwipeBreaksLessThanMs();
    return;
  }
  // Runs before DetectTouch so that OnTouch handlers see IsSwipe already decided, which
  // WasOnlyClicked relies on.
  DetectOrUpdateSwipe(info, /*moving=*/false);
  DetectTouch(info);
}

bool TouchInspector::IsHeld(const TouchInfo& info) const { return _delayOn && _lastDelayedTouchInfo == &info; }

void TouchInspector::ClearHoldBy(const TouchInfo& info) {
  if (!_delayOn) return;
  // Another finger takes the hold's place: the held end still reaches the handlers, first.
  if (!IsHeld(info)) DeliverHeldEnd();
  _delayOn = false;
}

void TouchInspector::DeliverHeldEnd() {
  // Cleared before the handlers run, so one that reads DelayOn sees the hold as over.
  _delayOn = false;
  DetectOrUpdateSwipe(*_lastDelayedTouchInfo, /*moving=*/false);
  DetectTouch(*_lastDelayedTouchInfo);
}

void TouchInspector::ProcessTouches() {
  for (const auto& touch : engine::Input::Touches()) {
    TouchInfo& info = GetOrAddTouchInfo(touch.fingerId);
    info.Phase = touch.phase;
    const engine::Vector3 position{touch.position.x, touch.position.y, 0};
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        Began(info, position);
        break;
      case engine::TouchPhase::Moved:
        Moved(info, position);
        break;
      case engine::TouchPhase::Ended:
        UpdateEnd(info, position);
        Ended(info, /*logBreak=*/false);
        break;
      case engine::TouchPhase::Canceled:
        // The system took the finger away: whatever it held lets go. Not a tap, since a tap
        // needs an ended touch.
        UpdateEnd(info, position);
        // Bypasses Ended, so a cancelled finger sends no OnSwipe and starts no hold.
        DetectTouch(info);
        break;
      case engine::TouchPhase::Stationary:
        break;
    }
  }
}

void TouchInspector::ProcessMouse() {
  TouchInfo& info = GetOrAddTouchInfo(-1);
  const engine::Vector2 m = engine::Input::MousePosition();
  const engine::Vector3 position{m.x, m.y, 0};
  // The three checks are separate, so a frame that reports several button states runs the steps in
  // order: press, move, release.
  if (engine::Input::GetMouseButtonDown(0)) {
    info.Phase = engine::TouchPhase::Began;
    Began(info, position);
  }
  if (engine::Input::GetMouseButton(0)) {
    info.Phase = engine::TouchPhase::Moved;
    Moved(info, position);
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    UpdateEnd(info, position);
    info.Phase = engine::TouchPhase::Ended;
    Ended(info, /*logBreak=*/true);
  }
}

void TouchInspector::CountDownHold() {
  if (!_delayOn) return;
  // The frame time is cut to whole milliseconds: 0.0167 s takes off 16. A hold of 100 is at 4
  // after six such frames and is delivered on the seventh, at -12.
  _delayTimer -= static_cast<float>(static_cast<int>(engine::Time::DeltaTime() * 1000.0f));
  if (_delayTimer >= 0) return;
  engine::Log::Info("End");
  DeliverHeldEnd();
}

void TouchInspector::Update() {
  if (engine::Input::TouchCount() > 0)
    ProcessTouches();
  else
    ProcessMouse();
  // Counted after the input, so a finger that returns in this frame ends the hold before its time
  // can run out.
  CountDownHold();
}

namespace {
const engine::ComponentRegistration<TouchInspector> registration(
    "TouchInspector", {
                          engine::Field("minDistanceForSwipe", &TouchInspector::minDistanceForSwipe),
                          engine::Field("UseTaggable", &TouchInspector::UseTaggable),
                      });
}  // namespace

/*
 * Ties an object to one finger, from a touch that starts on it until that finger lifts or is
 * canceled. TouchInspector's events drive it: Began takes hold and stores the finger id, swipe
 * moves update _position and push the body, and Ended or Canceled lets go. Update repeats the push
 * and eases the rotation toward _angle, which the move handler sets. The subscriptions last from
 * OnEnable to OnDisable.
 */
#include "src/core/movement/swipe_controller.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "src/core/input/touch_inspector.hpp"

namespace {

// Below this squared distance two points count as the same (the engine's vector equality).
constexpr float kSamePointSqr = 9.99999944E-11f;

engine::Vector3 ToWorld(engine::Vector3 screen) {
  const auto camera = engine::Camera::Main();
  return camera ? camera->ScreenToWorldPoint(screen) : engine::Vector3{};
}

// Normalised linear blend along the shorter way, t clamped to [0, 1].
engine::Quaternion Blend(const engine::Quaternion& a, engine::Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // A quaternion and its negation are the same rotation; a negative dot product means the plain
  // blend would go the long way round.
  if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
  engine::Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (length <= 0) return b;
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

void TraceDragEvent(const char* type, const engine::GameObject& object) {
  // The object's path is built only while tracing is on.
  if (engine::Trace::Enabled()) engine::Trace::Emit("event", {{"type", type}, {"fields", {{"object", object.Path()}}}});
}

}  // namespace

void SwipeController::OnEnable() {
  _touchHandler = TouchInspector::OnTouch.Subscribe(*this, &SwipeController::TouchInspector_OnTouch);
  _movingHandler = TouchInspector::OnSwipeMoving.Subscribe(*this, &SwipeController::TouchInspector_OnSwipeMoving);
}

void SwipeController::OnDisable() {
  _touchHandler.Reset();
  _movingHandler.Reset();
  // The end of the touch will not reach it now: let go, or it would jump back to the old
  // finger point when enabled again.
  _wasTouched = _isSwipe = false;
  _fingerId.reset();
}

void SwipeController::Start() {
  if (!SwipedRigidbody) SwipedRigidbody = GetComponent<engine::Rigidbody2D>();
}

void SwipeController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  const bool holdingFinger = _wasTouched && _fingerId == touchInfo.FingerId();
  switch (touchInfo.Phase) {
    case engine::TouchPhase::Began: {
      if (_wasTouched) return;  // held by another finger
      const auto id = static_cast<std::int32_t>(transform()->GetInstanceID());
      // The touch takes hold only if this object is among those it started on.
      _wasTouched = std::ranges::find(touchInfo.StartInstancesIds, id) != touchInfo.StartInstancesIds.end();
      if (!_wasTouched) return;
      _fingerId = touchInfo.FingerId();
      _position = ToWorld(touchInfo.StartPosition);
      // Set before the listeners run, so they get the touch with its break delay already in place.
      touchInfo.SetSwipeBreakDelay(AllowSwipeBreaksLessThanMs);
      TraceDragEvent("OnStartSwipe", *gameObject());
      OnStartSwipe.Invoke(touchInfo);
      return;
    }
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      if (!holdingFinger) return;
      // State is cleared before the listeners run, so IsGrabbed and IsSwiping already read false
      // inside OnStopSwipe.
      _wasTouched = _isSwipe = false;
      _fingerId.reset();
      TraceDragEvent("OnStopSwipe", *gameObject());
      OnStopSwipe.Invoke(touchInfo);
      return;
    default:
      return;
  }
}

void SwipeController::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
  if (!_wasTouched || _fingerId != touchInfo.FingerId()) return;
  _isSwipe = true;
  _position = ToWorld(touchInfo.EndPosition);
  Velocity = engine::Vector3::Distance(transform()->LocalPosition(), _position);
  // Fires for each move event over the limit, so one swipe can report it several times.
  if (static_cast<double>(Velocity) > kFastSwipeVelocity) {
    TraceDragEvent("OnFastSwipe", *gameObject());
    OnFastSwipe.Invoke(Velocity);
  }
  MoveBody();
  const auto step = touchInfo.EndPosition - touchInfo.PrevPosition;
  // With x before y, atan2 measures from straight up: a step of (1, 1) gives 45, negated to -45. A
  // step too small to have a direction keeps the last angle, where atan2(0, 0) would give 0 and
  // turn the object upright.
  if (engine::Vector3::Dot(step, step) >= kSamePointSqr)
    _angle = static_cast<float>(std::atan2(step.x, step.y) * -180.0 / std::numbers::pi);
}

void SwipeController::MoveBody() {
  const auto body = SwipedRigidbody.Lock();
  if (!body) {
    // MoveBody runs every frame of a swipe, so the flag keeps the warning to one per component.
    if (!_warnedNoBody) engine::Log::Warning("SwipeController on '" + ObjectName() + "' has no rigid body to drag");
    _warnedNoBody = true;
    return;
  }
  body->MovePosition({_position.x + Offset.x, _position.y + Offset.y});
}

void SwipeController::Update() {
  // Sends the body to the last finger point again on frames without a move event.
  if (_isSwipe) MoveBody();
  if (!RotateToMovementDirection) return;
  const auto t = transform();
  // Turns by a share of what remains: a frame of 0.02 s covers 0.2 of it, and frames of 0.1 s or
  // longer land on _angle directly because Blend clamps t.
  t->SetRotation(Blend(t->Rotation(), engine::Quaternion::Euler(0, 0, _angle), engine::Time::DeltaTime() * 10));
}

namespace {
const engine::ComponentRegistration<SwipeController> registration(
    "SwipeController", {engine::Field("SwipedRigidbody", &SwipeController::SwipedRigidbody),
                        engine::Field("Offset", &SwipeController::Offset),
                        engine::Field("RotateToMovementDirection", &SwipeController::RotateToMovementDirection),
                        engine::Field("AllowSwipeBreaksLessThanMs", &SwipeController::AllowSwipeBreaksLessThanMs)});
}  // namespace

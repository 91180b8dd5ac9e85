/*
 * Drags a physics body, the jelly's solver target, after the finger and plays a sound on release.
 * Start finds the body and creates the sound player; without that player both touch handlers
 * return at once, so it doubles as the sign that the jelly is ready. A touch's Began records where
 * the body is, swipe events then pass through Move, and Ended leads to TouchEnded.
 */
#include "src/scenes/jelly/jelly_stationary_object_controller.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/joint_2d.hpp"
#include "engine/render/camera.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"

void JellyStationaryObjectController::Start() {
  const auto target = transform()->Find("Solver/SolverTarget");
  const auto body = target ? target->gameObject()->GetComponent<engine::Rigidbody2D>() : nullptr;
  if (!body) {
    SceneData::Warn(*this, "Missing solver target");
    // Returning here leaves _soundManager empty, which keeps both handlers idle.
    return;
  }
  _solverTargetRigidBody = body;
  // The connected anchor is taken from the layout as it stands once, then kept.
  if (const auto joint = target->gameObject()->GetComponent<engine::SpringJoint2D>()) {
    joint->SetAutoConfigureConnectedAnchor(true);
    joint->SetAutoConfigureConnectedAnchor(false);
  }
  _soundManager.emplace(*this);
}

void JellyStationaryObjectController::OnEnable() {
  _onSwipe = TouchInspector::OnSwipeMoving.Subscribe(*this, &JellyStationaryObjectController::TouchInspector_OnSwipe);
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &JellyStationaryObjectController::TouchInspector_OnTouch);
}

void JellyStationaryObjectController::OnDisable() {
  _onSwipe.Reset();
  _onTouch.Reset();
}

// Tests the objects hit where the touch started, so a finger that has slid off the jelly still
// drags and releases it.
bool JellyStationaryObjectController::BeganOnMe(const TouchInfo& touchInfo) const {
  const auto self = static_cast<std::int32_t>(transform()->GetInstanceID());
  const auto& hits = touchInfo.StartInstancesIds;
  return std::find(hits.begin(), hits.end(), self) != hits.end();
}

void JellyStationaryObjectController::Move(const TouchInfo& touchInfo) {
  const auto body = _solverTargetRigidBody.Lock();
  const auto camera = engine::Camera::Main();
  if (!body || !camera) return;
  const auto from = touchInfo.StartPosition;
  const auto to = touchInfo.EndPosition;
  // With MaxDistance 100, a drag of (30, 40) pixels has length 50 and moves the target; one of
  // (60, 80) has length 100, which is not below the limit, so the earlier point stays.
  if (engine::Vector2{to.x - from.x, to.y - from.y}.Magnitude() < MaxDistance) {
    const auto world = camera->ScreenToWorldPoint(to);
    _touchPosition = {world.x, world.y};
  }
  // Runs beyond reach too, sending the body to the last accepted point, or to its own position at
  // Began if no point was accepted.
  body->MovePosition(_touchPosition);
}

void JellyStationaryObjectController::TouchInspector_OnSwipe(TouchInfo& touchInfo) {
  if (!_soundManager) return;
  if (touchInfo.Phase != engine::TouchPhase::Began && touchInfo.Phase != engine::TouchPhase::Moved) return;
  if (!BeganOnMe(touchInfo)) return;
  Move(touchInfo);
}

void JellyStationaryObjectController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (!_soundManager || !BeganOnMe(touchInfo)) return;
  if (touchInfo.Phase == engine::TouchPhase::Began) {
    // Each drag starts from where the jelly's target is now, never from an earlier drag.
    if (const auto body = _solverTargetRigidBody.Lock()) _touchPosition = body->Position();
    return;
  }
  // A canceled touch matches neither branch, so it brings no bounce and no sound.
  if (touchInfo.Phase == engine::TouchPhase::Ended) TouchEnded(touchInfo.IsSwipe).Forget();
}

engine::Task<> JellyStationaryObjectController::TouchEnded(bool wasSwipe) {
  // The push comes before the sound check, so a tap bounces the jelly even while an earlier
  // release is still sounding.
  if (!wasSwipe)
    SceneData::Require(_solverTargetRigidBody, *this, "Solver/SolverTarget")->AddForce({BounceOnClickForce, 0});
  // One release sound at a time: a release during the sound starts no second one.
  if (_soundPlaying) co_return;
  _soundPlaying = true;
  auto sound = _soundManager->PlayOnce(SoundOnSwipe, GetCancellationTokenOnDestroy(), 1.0f);
  co_await sound;
  _soundPlaying = false;
}

namespace {
const engine::ComponentRegistration<JellyStationaryObjectController> registration(
    "JellyStationaryObjectController",
    {
        engine::Field("MaxDistance", &JellyStationaryObjectController::MaxDistance),
        engine::Field("BounceOnClickForce", &JellyStationaryObjectController::BounceOnClickForce),
        engine::Field("SoundOnSwipe", &JellyStationaryObjectController::SoundOnSwipe),
    });
}  // namespace

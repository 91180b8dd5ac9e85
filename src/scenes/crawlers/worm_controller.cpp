/*
 * Drives the crawl by setting the body's velocity and letting physics carry it on, with no work
 * per frame. Start() fetches the body and the animator before Move() uses them. Touches come
 * through a subscription held while the component is enabled, are matched against this transform's
 * id and end in the virtual OnClick(), so a derived class can change the reaction without
 * repeating the test.
 */
#include "src/scenes/crawlers/worm_controller.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/spawners/destroyable.hpp"
#include "src/core/util/scene_data.hpp"

void WormController::Start() {
  _rigidBody = GetComponent<engine::Rigidbody2D>();
  _animator = GetComponent<engine::Animator>();
  _soundManager.PlayOnce(PopSound, GetCancellationTokenOnDestroy(), 1.0f).Forget();
  Move();
}

void WormController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &WormController::TouchInspector_OnTouch);
}

void WormController::OnDisable() { _onTouch.Reset(); }

std::shared_ptr<engine::Rigidbody2D> WormController::Body() const {
  return SceneData::Require(_rigidBody, *this, "Rigidbody2D");
}

std::shared_ptr<engine::Animator> WormController::Animator() const {
  return SceneData::Require(_animator, *this, "Animator");
}

// VelocityLeft is a speed towards negative x: 0.5 gives a velocity of -0.5, and a negative value
// would send the worm right.
void WormController::Move() {
  Body()->SetVelocity({-VelocityLeft, 0});
  Animator()->Play("Main");
}

void WormController::Stop() {
  Body()->SetVelocity({0, 0});
  Animator()->Play("Empty");
}

// Negates the velocity the body has now, so a stopped worm stays stopped though its picture still
// flips. Mirroring the scale together with the velocity keeps the worm facing the way it goes, and
// a second call undoes both.
void WormController::ChangeDirection() {
  const auto body = Body();
  body->SetVelocity(body->Velocity() * -1.0f);
  auto scale = transform()->LocalScale();
  scale.x = -scale.x;
  transform()->SetLocalScale(scale);
}

// A critter answers the moment the finger lands, so a swipe that starts on it turns it too.
void WormController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.Phase != engine::TouchPhase::Began || touchInfo.IsSwipe) return;
  const auto self = static_cast<std::int32_t>(transform()->GetInstanceID());
  const auto& hits = touchInfo.StartInstancesIds;
  if (std::find(hits.begin(), hits.end(), self) == hits.end()) return;
  OnClick().Forget();
}

engine::Task<> WormController::OnClick() {
  _soundManager.PlayOnce(OnClickSound, GetCancellationTokenOnDestroy(), 1.0f).Forget();
  ChangeDirection();
  return engine::CompletedTask();
}

void WormController::OnBecameInvisible() {
  const auto destroyable = GetComponent<Destroyable>();
  if (!destroyable) {
    SceneData::Warn(*this, "there is no Destroyable to leave the scene by");
    return;
  }
  destroyable->Destroy().Forget();
}

namespace {
const engine::ComponentRegistration<WormController> registration(
    "WormController", {
                          engine::Field("VelocityLeft", &WormController::VelocityLeft),
                          engine::Field("PopSound", &WormController::PopSound),
                          engine::Field("OnClickSound", &WormController::OnClickSound),
                      });
}  // namespace

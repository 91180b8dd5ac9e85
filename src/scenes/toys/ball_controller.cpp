/*
 * Kicks a ball when it is tapped. The touch handler is subscribed while the ball is enabled and
 * starts Kick without waiting for it; Kick pushes the body that Start looked up and then waits for
 * the sound.
 */
#include "src/scenes/toys/ball_controller.hpp"

#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"

namespace {
// Makes the upward push ten times the sideways one: with Force 10 it is 100 up against 10 to the
// side.
constexpr float kUpwardFactor = 10;
}  // namespace

void BallController::Start() { _rigidBody2d = GetComponent<engine::Rigidbody2D>(); }

void BallController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &BallController::TouchInspector_OnTouch);
}

void BallController::OnDisable() { _onTouch.Reset(); }

void BallController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  // Touch events come for the whole screen, so only a click on this ball's own transform kicks it.
  if (touchInfo.WasOnlyClicked(*transform())) Kick().Forget();
}

engine::Task<> BallController::Kick() {
  const auto body = SceneData::Require(_rigidBody2d, *this, "Rigidbody2D");
  body->AddForce({0, Force * kUpwardFactor});
  // Towards the middle; a ball right on it goes to the right.
  body->AddForce({transform()->Position().x > 0 ? -Force : Force, 0});
  // The torque keeps its sign whichever way the ball is pushed, so the spin does not follow the
  // side.
  body->AddTorque(Torque);
  auto sound = _soundManager.PlayOnce(MainSound, GetCancellationTokenOnDestroy(), 1.0f);
  co_await sound;
}

namespace {
using B = BallController;
const engine::ComponentRegistration<B> registration("BallController", {
                                                                          engine::Field("Force", &B::Force),
                                                                          engine::Field("Torque", &B::Torque),
                                                                          engine::Field("MainSound", &B::MainSound),
                                                                      });
}  // namespace

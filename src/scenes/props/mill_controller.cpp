/*
 * A tap on the mill adds torque to the sails, and a loop running once a frame turns their slowing
 * spin into clicks. _spinIsOn ties the two together: a push during the loop adds torque but starts
 * no second loop. The loop ends when the spin has died down or the object is destroyed.
 */
#include "src/scenes/props/mill_controller.hpp"

#include <string>

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/time/time.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"

void MillController::Start() { _rigidBody = GetComponent<engine::Rigidbody2D>(); }

void MillController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &MillController::TouchInspector_OnTouch);
}

void MillController::OnDisable() { _onTouch.Reset(); }

void MillController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  // The hit test is made on the parent, so a tap on the mill itself counts.
  const auto mill = transform()->Parent();
  if (!mill) {
    SceneData::Warn(*this, "the sails need the mill as their parent");
    return;
  }
  if (touchInfo.WasOnlyClicked(*mill)) Rotate();
}

void MillController::Rotate() {
  SceneData::Require(_rigidBody, *this, "Rigidbody2D")->AddTorque(static_cast<float>(Torque));
  if (!_spinIsOn) PlayMillSound().Forget();
}

float MillController::ClickStep(float angularVelocity) {
  // Faster sails need a larger drop between clicks; exactly 400 still gives 16, and exactly 200
  // gives 8.
  if (angularVelocity > 400) return 20;
  if (angularVelocity > 200) return 16;
  return 8;
}

engine::Task<> MillController::PlayMillSound() {
  _spinIsOn = true;
  const auto destroyed = GetCancellationTokenOnDestroy();
  auto first = engine::NextFrame(destroyed, engine::OnCancel::Quiet);
  co_await first;
  // Keeps the loop alive for its first two seconds even if the spin is 1 or less.
  float timeLeft = 2;
  // Kept whatever the sign of the spin: a sail at rest or turning backwards must not click
  // every frame.
  bool clicked = false;
  float lastClickVelocity = 0;
  // Tested after each wait and before the body is required, which may be gone by then.
  while (!destroyed.IsCancellationRequested()) {
    const float w = SceneData::Require(_rigidBody, *this, "Rigidbody2D")->AngularVelocity();
    if (!(w > 1 || timeLeft > 0)) break;
    timeLeft -= engine::Time::DeltaTime();
    // After a click at 300 the step is 16, so the next one comes once the spin falls below 284. A
    // growing spin gives a negative difference and stays silent.
    if (!clicked || lastClickVelocity - w > ClickStep(w)) {
      clicked = true;
      lastClickVelocity = w;
      engine::Log::Info("Spinnnn: " + std::to_string(lastClickVelocity));
      _soundManager.PlayOnce(MillSound, destroyed, 1.0f).Forget();
    }
    auto next = engine::NextFrame(destroyed, engine::OnCancel::Quiet);
    co_await next;
  }
  _spinIsOn = false;
}

namespace {
const engine::ComponentRegistration<MillController> registration(
    "MillController",
    {engine::Field("Torque", &MillController::Torque), engine::Field("MillSound", &MillController::MillSound)});
}  // namespace

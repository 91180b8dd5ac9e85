/*
 * Sets a walking velocity once in Start() and from then on only reacts: a touch reverses it, and
 * leaving the camera's view hands the object to its Destroyable. Start() has to look up the body
 * and the animator before Move(), which reads them from the cached references. The touch
 * subscription lasts from OnEnable() to OnDisable().
 */
#include "src/scenes/critters/small_animal_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/spawners/destroyable.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/scenes/critters/critter_touch.hpp"

void SmallAnimalController::Start() {
  _rigidBody = GetComponent<engine::Rigidbody2D>();
  _animator = GetComponent<engine::Animator>();
  _soundManager.PlayOnce(PopSound, GetCancellationTokenOnDestroy(), 1.0f).Forget();
  Move();
}

void SmallAnimalController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &SmallAnimalController::TouchInspector_OnTouch);
}

void SmallAnimalController::OnDisable() { _onTouch.Reset(); }

void SmallAnimalController::Move() {
  // The body is required, as nothing moves without it, while a missing animator merely costs the
  // animation.
  SceneData::Require(_rigidBody, *this, "Rigidbody2D")->SetVelocity({-VelocityLeft, 0});
  if (const auto animator = _animator.Lock()) animator->Play("Main");
}

// Works from the present velocity and not from VelocityLeft, so touches alternate: -0.5 becomes
// 0.5, then -0.5 again. The scale's sign flips along with it, so the two must change together or
// the animal would walk backwards.
void SmallAnimalController::ChangeDirection() {
  const auto body = SceneData::Require(_rigidBody, *this, "Rigidbody2D");
  body->SetVelocity(body->Velocity() * -1.0f);
  auto scale = transform()->LocalScale();
  scale.x = -scale.x;
  transform()->SetLocalScale(scale);
}

// Reacts as the finger lands, when no gesture is known to be a swipe yet: a touch that later
// turns into a swipe has already turned the animal.
void SmallAnimalController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (!BeganOn(touchInfo, *transform())) return;
  _soundManager.PlayOnce(OnClickSound, GetCancellationTokenOnDestroy(), 1.0f).Forget();
  ChangeDirection();
}

void SmallAnimalController::OnBecameInvisible() {
  if (const auto destroyable = GetComponent<Destroyable>()) {
    destroyable->Destroy().Forget();
    return;
  }
  SceneData::Warn(*this, "no Destroyable, so it stays after leaving the screen");
}

namespace {
const engine::ComponentRegistration<SmallAnimalController> registration(
    "SmallAnimalController", {
                                 engine::Field("PopSound", &SmallAnimalController::PopSound),
                                 engine::Field("OnClickSound", &SmallAnimalController::OnClickSound),
                                 engine::Field("VelocityLeft", &SmallAnimalController::VelocityLeft),
                             });
}  // namespace

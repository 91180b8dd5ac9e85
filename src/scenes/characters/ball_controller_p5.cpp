/*
 * Gives the ball one action, which pushes its rigid body and then waits for the main sound. Start
 * fetches that body before the base builds the action list.
 */
#include "src/scenes/characters/ball_controller_p5.hpp"

#include "engine/core/registry.hpp"

void BallControllerP5::Start() {
  _rigidBody2d = GetComponent<engine::Rigidbody2D>();
  FarmAnimalBase::Start();
}

std::vector<EntityBaseP5::Action> BallControllerP5::MakeActions() { return {Bind(&BallControllerP5::Jump)}; }

engine::Task<> BallControllerP5::Jump() {
  if (const auto body = _rigidBody2d.Lock()) {
    // Ten times the sideways push: a Force of 10 gives 100 up and 10 across.
    body->AddForce({0, Force * 10});
    // Always back toward the middle, so the ball stays where a child can reach it.
    const bool right = transform()->Position().x > 0;
    // An x of exactly 0 counts as left, so a centred ball goes right.
    body->AddForce({right ? -Force : Force, 0});
    body->AddTorque(Torque);
  } else {
    WarnMissing("Rigidbody2D");
  }
  auto sound = _soundManager.PlayOnce(MainSound, gameObject()->GetCancellationTokenOnDestroy(), 1.0f);
  co_await sound;
}

namespace {
const engine::ComponentRegistration<BallControllerP5, FarmAnimalBase> registration(
    "BallControllerP5",
    {engine::Field("Force", &BallControllerP5::Force), engine::Field("Torque", &BallControllerP5::Torque)});
}  // namespace

/*
 * Fetches the pig's body ahead of the base start, and stops a pig by playing "Main" and zeroing
 * the body's velocity.
 */
#include "src/scenes/characters/pig_controller.hpp"

void PigController::Start() {
  _rigidBody = GetComponent<engine::Rigidbody2D>();
  FarmAnimalBase::Start();
}

engine::Task<> PigController::Lay() { return RunAction({ActionStep::PlayState("Lay"), ActionStep::Wait(_layMs)}); }

void PigController::Stop() {
  PlayState("Main");
  if (const auto body = _rigidBody.Lock())
    body->SetVelocity({0, 0});
  else if (_bodyNeeded == BodyNeeded::Yes)
    WarnMissing("Rigidbody2D");
}

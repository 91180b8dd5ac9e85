#include "src/scenes/characters/pig_big_controller.hpp"

#include "engine/core/registry.hpp"

using Step = ActionStep;

void PigBigController::Start() {
  _rigidBody = GetComponent<engine::Rigidbody2D>();
  FarmAnimalBase::Start();
}

std::vector<EntityBaseP5::Action> PigBigController::MakeActions() {
  return {Bind(&PigBigController::Lay), Bind(&PigBigController::Talk)};
}

engine::Task<> PigBigController::Lay() { return RunAction({Step::PlayState("Lay"), Step::Wait(4500)}); }

engine::Task<> PigBigController::Talk() { return RunAction({Step::PlayState("Talk"), Step::Wait(600)}); }

void PigBigController::Stop() {
  PlayState("Main");
  if (const auto body = _rigidBody.Lock())
    body->SetVelocity({0, 0});
  else
    WarnMissing("Rigidbody2D");
}

namespace {
const engine::ComponentRegistration<PigBigController, FarmAnimalBase> registration("PigBigController");
}  // namespace

/*
 * Gives the dog two actions made of timed steps and a run that drives the body's velocity itself.
 * The run does not pass through RunAction, so it takes and clears the shared running flag by hand.
 */
#include "src/scenes/characters/dog_controller.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/registry.hpp"

using Step = ActionStep;

void DogController::Start() {
  // Must come before the base Start, which calls MakeActions: that reads _rigidBody to decide
  // whether to offer the run.
  _rigidBody = GetComponent<engine::Rigidbody2D>();
  FarmAnimalBase::Start();
}

std::vector<EntityBaseP5::Action> DogController::MakeActions() {
  std::vector<Action> actions{Bind(&DogController::Talk), Bind(&DogController::Seat)};
  // Without a body to move, the dog only barks and sits.
  if (_rigidBody) actions.push_back([this] { return Run(); });
  return actions;
}

engine::Task<> DogController::Talk() {
  return RunAction({Step::StartClip(MainSound), Step::PlayState("Talking"), Step::Wait(700)});
}

engine::Task<> DogController::Seat() {
  return RunAction({Step::PlayState("Seat"), Step::Wait(800), Step::StartClip(GaspingSound), Step::Wait(3000)},
                   ClipWait::Yes);
}

engine::Task<> DogController::Run() {
  // The same flag RunAction tests, so a run and a Talk or Seat keep each other out.
  if (_mainAnimRunning) co_return;
  _mainAnimRunning = true;
  // The direction goes from 1 to -1 and back to 1: 800 ms at -5, then 800 ms at 5, and the dog
  // faces as it did before.
  for (int leg = 0; leg < 2; ++leg) {
    TurnOut();
    // Not waited for yet, so the bark below falls 300 ms into the 800 ms leg.
    auto running = Run(1);
    auto delay = engine::DelayTimer(300);
    co_await delay;
    _soundManager.PlayOnce(MainSound, gameObject()->GetCancellationTokenOnDestroy(), 1.0f).Forget();
    co_await running;
  }
  Stop();
  _mainAnimRunning = false;
}

engine::Task<> DogController::Run(int cyclesCount) {
  PlayState("Walking");
  if (const auto body = _rigidBody.Lock()) body->SetVelocity({static_cast<float>(_direction * _velocity), 0});
  auto delay = engine::DelayTimer(cyclesCount * 800);
  co_await delay;
}

void DogController::TurnOut() {
  _direction = -_direction;
  // Turned about its own upright axis: the picture shows the dog from its other side.
  transform()->Rotate({0, 180, 0});
}

void DogController::Stop() {
  PlayState("Main");
  if (const auto body = _rigidBody.Lock()) body->SetVelocity({0, 0});
}

namespace {
const engine::ComponentRegistration<DogController, FarmAnimalBase> registration(
    "DogController", {engine::Field("GaspingSound", &DogController::GaspingSound)});
}  // namespace

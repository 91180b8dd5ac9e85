/*
 * Gives the small pig its three actions and the turn at a trigger. Run sets the body moving and
 * then only waits, while OnTriggerEnter2D may call TurnOut to reverse it; the two share
 * _direction, so a later run keeps the last heading.
 */
#include "src/scenes/characters/pig_small_controller.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/collider_2d.hpp"
#include "src/core/input/touch_inspector_helper.hpp"

void PigSmallController::Start() {
  _spriteRenderer = GetComponent<engine::SpriteRenderer>();
  PigController::Start();
}

std::vector<EntityBaseP5::Action> PigSmallController::MakeActions() {
  // Lay and Eat come first: the add-on of a pig that never runs keeps only those two.
  return {Bind(&PigSmallController::Lay), Bind(&PigSmallController::Eat), [this] { return Run(); }};
}

engine::Task<> PigSmallController::Eat() {
  return RunAction({ActionStep::PlayState("Eating"), ActionStep::Wait(1300)});
}

engine::Task<> PigSmallController::Run(int cyclesCount) {
  if (_mainAnimRunning) co_return;
  // Set before the first wait, so a second call during the trot returns at once.
  _mainAnimRunning = true;
  PlayState("Walking");
  if (const auto body = _rigidBody.Lock()) body->SetVelocity({static_cast<float>(_direction * _velocity), 0});
  // The default three cycles give 3 * 800 = 2400 ms.
  auto delay = engine::DelayTimer(cyclesCount * 800);
  co_await delay;
  gameObject();  // a destroyed pig is not stopped
  Stop();
  _mainAnimRunning = false;
}

// Heading and sprite flip together so that the pig faces the way it moves; the vertical speed is
// kept.
void PigSmallController::TurnOut() {
  _direction = -_direction;
  if (const auto renderer = _spriteRenderer.Lock()) renderer->SetFlipX(!renderer->FlipX());
  if (const auto body = _rigidBody.Lock())
    body->SetVelocity({static_cast<float>(_direction * _velocity), body->Velocity().y});
}

void PigSmallController::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!TouchInspectorHelper::HasTaggableTag(*other.gameObject(), "pigCollider")) return;
  TurnOut();
  engine::Log::Info("Col");
}

namespace {
const engine::ComponentRegistration<PigSmallController, FarmAnimalBase> registration("PigSmallController");
}  // namespace

/*
 * Keeps a duck moving by a velocity on its body that is reversed when it enters a tagged trigger,
 * and lets it talk without touching that velocity. Walk may come before Start, so both fetch the
 * body if it is not there yet.
 */
#include "src/scenes/characters/duck_small_controller.hpp"

#include "engine/core/registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "src/core/input/touch_inspector_helper.hpp"

using Step = ActionStep;

void DuckSmallController::Start() {
  if (!_rigidBody) _rigidBody = GetComponent<engine::Rigidbody2D>();
  _spriteRenderer = GetComponent<engine::SpriteRenderer>();
  FarmAnimalBase::Start();
}

std::vector<EntityBaseP5::Action> DuckSmallController::MakeActions() { return {Bind(&DuckSmallController::Talk)}; }

engine::Task<> DuckSmallController::Talk() {
  // No clip step here, since the tap sequence asks for the main sound itself.
  return RunAction({Step::PlayState("Talking"), Step::Wait(700)}, ClipWait::No, "Empty");
}

// A positive value means left: 0.5 becomes -0.5 on x.
void DuckSmallController::Walk(float velocityLeft) {
  // The group may start its ducks before they start themselves.
  if (!_rigidBody) _rigidBody = GetComponent<engine::Rigidbody2D>();
  if (const auto body = _rigidBody.Lock())
    body->SetVelocity({-velocityLeft, 0});
  else
    WarnMissing("Rigidbody2D");
}

void DuckSmallController::TurnOut() {
  // Negates the velocity of the moment, so the speed is kept while the direction turns.
  if (const auto body = _rigidBody.Lock()) body->SetVelocity(body->Velocity() * -1.0f);
  if (const auto renderer = _spriteRenderer.Lock()) renderer->SetFlipX(!renderer->FlipX());
}

void DuckSmallController::OnTriggerEnter2D(engine::Collider2D& other) {
  if (TouchInspectorHelper::HasTaggableTag(*other.gameObject(), "duckCollider")) TurnOut();
}

namespace {
const engine::ComponentRegistration<DuckSmallController, FarmAnimalBase> registration("DuckSmallController");
}  // namespace

/*
 * The first collision turns the object from a physical body into one that glides left and passes
 * through others.
 */
#include "src/core/components/on_collision_rigid_type_changer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"

void OnCollisionRigidTypeChanger::Start() {
  _rigidBody = GetComponent<engine::Rigidbody2D>();
  _collider = GetComponent<engine::Collider2D>();
}

void OnCollisionRigidTypeChanger::OnCollisionEnter2D(engine::Collision2D& /*collision*/) {
  if (const auto body = _rigidBody.Lock()) {
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // A kinematic body ignores gravity and forces, so this speed lasts. VelocityLeft 2 gives x =
    // -2, and y = 0 ends any fall.
    body->SetVelocity({-VelocityLeft, 0});
  }
  // A trigger reports overlaps but no longer blocks other bodies.
  if (const auto collider = _collider.Lock()) collider->SetIsTrigger(true);
}

namespace {
const engine::ComponentRegistration<OnCollisionRigidTypeChanger> registration(
    "OnCollisionRigidTypeChanger", {engine::Field("VelocityLeft", &OnCollisionRigidTypeChanger::VelocityLeft)});
}  // namespace

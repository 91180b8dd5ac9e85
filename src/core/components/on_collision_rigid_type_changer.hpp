#pragma once
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"

// On any collision the body stops falling and slides left as a trigger: it passes through
// everything from then on.
class OnCollisionRigidTypeChanger : public engine::Component {
 public:
  float VelocityLeft = 0;  // world units per second

  void Start() override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;

 private:
  engine::Ref<engine::Rigidbody2D> _rigidBody;
  engine::Ref<engine::Collider2D> _collider;
};

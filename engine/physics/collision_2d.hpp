#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
  Vector2 point;   // world
  Vector2 normal;  // from the other collider towards this one
};

// What a collision callback receives, seen from the receiving object: `collider`,
// `rigidbody` and `gameObject` are the other side's, `otherCollider` and `otherRigidbody`
// the receiver's own.
struct Collision2D {
  Ref<Collider2D> collider;
  Ref<Collider2D> otherCollider;
  Ref<Rigidbody2D> rigidbody;
  Ref<Rigidbody2D> otherRigidbody;
  Ref<GameObject> gameObject;
  // The other side's velocity minus the receiver's, at the time of the contact.
  Vector2 relativeVelocity;
  // Empty at the exit, and for pairs of which neither body is dynamic.
  std::vector<ContactPoint2D> contacts;
};

}  // namespace engine

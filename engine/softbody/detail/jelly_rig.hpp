#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_SOFTBODY
#error "engine/softbody/detail/ is private to engine_softbody: include its public headers (engine/softbody/*.hpp)"
#endif
// Builds the physics of a jelly: point objects with bodies in the soft-body world, and the
// springs between them.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/physics/physics.hpp"

namespace engine::softbody_detail {

struct Spring {
  float frequency = 0;  // Hz
  float damping = 0;    // ratio, 1 is critical
};

// How a jelly's weight is spread. The centre carries as much as the whole ring, so that the
// springs dragging the ring along behind it keep their frequency; the solver target weighs
// ten jellies, so the jelly hanging on it barely pulls it away from its rest place.
struct JellyMasses {
  float point = 0;
  float centre = 0;
  float target = 0;
  static JellyMasses For(float pointMass, int ringCount);
  // Box2D tunes a spring to the two bodies it joins; the centre's spring to the target must
  // move the whole jelly at `wanted`'s frequency and damping instead.
  Spring CentreToTarget(Spring wanted) const;

 private:
  float _whole = 0;
};

// A body that only springs move: no gravity, no spin (the anchors of the rest springs must
// not turn with it), some drag.
void MakeFloating(Rigidbody2D& body, float mass);

// A new object holding a floating body and a trigger circle (points only shape the mesh; they
// must not push other jellies or each other).
std::shared_ptr<Rigidbody2D> MakePoint(const std::string& name, const std::shared_ptr<Transform>& parent,
                                       Vector3 worldPosition, float mass, float colliderRadius);

// Sets a spring from `joint`'s body at `anchor` (its own local space) to the centre of
// `connected`. Without `restLength` the length is the distance as the bodies stand.
void Configure(SpringJoint2D& joint, const std::shared_ptr<Rigidbody2D>& connected, Vector2 anchor,
               std::optional<float> restLength, Spring spring);

// The component of type T on `object`, added when there is none.
template <class T>
std::shared_ptr<T> Ensure(GameObject& object) {
  if (auto existing = object.GetComponent<T>()) return existing;
  return object.AddComponent<T>();
}

// The child "Solver" (a kinematic body at the rest centre, moving with the owner) and its
// child "SolverTarget" (a floating body sprung to it). Adopts the ones already there (a copy
// of a built jelly, or scene data) and sets them up the same way.
struct SolverRig {
  std::shared_ptr<Rigidbody2D> anchor;
  std::shared_ptr<Rigidbody2D> target;
};
SolverRig EnsureSolver(GameObject& owner, Vector2 restCentreLocal, float mass, Spring spring);

}  // namespace engine::softbody_detail

#pragma once
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/joint_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"

// Holds a hanging fruit on its tree by a fixed joint, drops it by letting the joint break, and
// hangs it back on a new joint.
class FallingDownPhisics : public engine::Component {
 public:
  bool Fallen() const { return _fallen; }
  void SetFallen(bool fallen) { _fallen = fallen; }

  // Leaves the tree (keeping its place in the world); the joint breaks at the next step.
  void FallDown();
  // Back on the tree it started on, on a new joint as strong as the first one was. The new
  // joint holds on to the body the first one held on to, so the fruit moves with its tree
  // again. MissingReferenceError when the tree is gone.
  void StopFalling();
  // Whether the tree it started on (if any) still stands.
  bool CanHangBack() const { return !_hadStartParent || _startParent.Lock(); }

  void Start() override;

 private:
  engine::Ref<engine::FixedJoint2D> _fixedJoint;
  float _startBreakForce = 0;
  engine::Ref<engine::Transform> _startParent;
  bool _hadStartParent = false;
  engine::Ref<engine::Rigidbody2D> _startConnectedBody;
  bool _fallen = false;
};

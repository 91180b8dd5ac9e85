/*
 * Start records the parent, the connected body and the break force while the fruit still hangs, so
 * it must run before the other two methods. FallDown detaches the fruit, and StopFalling rebuilds
 * the attachment from that record.
 */
#include "src/scenes/garden/falling_down_phisics.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"

void FallingDownPhisics::Start() {
  const auto joint = GetComponent<engine::FixedJoint2D>();
  _fixedJoint = joint;
  if (joint) {
    _startBreakForce = joint->BreakForce();
    _startConnectedBody = joint->ConnectedBody();
  }
  _startParent = transform()->Parent();
  // Kept apart from the reference, which reads as null both for a fruit that never had a parent
  // and for one whose parent is gone.
  _hadStartParent = _startParent.LockAny() != nullptr;
}

void FallingDownPhisics::FallDown() {
  _fallen = true;
  transform()->SetParent(nullptr, true);
  if (const auto joint = _fixedJoint.Lock()) joint->SetBreakForce(0);
}

void FallingDownPhisics::StopFalling() {
  _fallen = false;
  // A fruit that started at the top level goes back there; one whose tree is gone fails here.
  transform()->SetParent(_hadStartParent ? _startParent.Get() : nullptr, true);
  const auto joint = gameObject()->AddComponent<engine::FixedJoint2D>();
  joint->SetConnectedBody(_startConnectedBody);
  // The anchor follows from where the fruit is now, so the caller moves it back into place first,
  // as ChangeSpriteToNext does.
  joint->SetAutoConfigureConnectedAnchor(true);
  joint->SetBreakForce(_startBreakForce);
  _fixedJoint = joint;
}

namespace {
const engine::ComponentRegistration<FallingDownPhisics> registration("FallingDownPhisics");
}  // namespace

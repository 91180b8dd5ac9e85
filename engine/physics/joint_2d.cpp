/*
 * Keeps the settings of the 2D joint components and passes changes on to the Box2D joint behind
 * them. OnEnable and OnDisable attach and detach the component, and _record links it to its world.
 * Setters that need a rebuild store their field first and then call SettingsChanged, which marks
 * the record dirty and syncs the world. The wheel's motor setters act on the live Box2D joint
 * instead, and ReactionForce and JointSpeed read from it, giving zero when there is none.
 */
#include "engine/physics/joint_2d.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/detail/system.hpp"
#include "engine/physics/detail/world.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine {

const std::vector<StructField<JointMotor2D>>& StructFields<JointMotor2D>::Get() {
  // Built on the first call, so the list is ready even when asked for during static
  // initialization.
  static const std::vector<StructField<JointMotor2D>> fields{
      MakeStructField("MotorSpeed", &JointMotor2D::MotorSpeed),
      MakeStructField("MaxMotorTorque", &JointMotor2D::MaxMotorTorque)};
  return fields;
}

const std::vector<StructField<JointSuspension2D>>& StructFields<JointSuspension2D>::Get() {
  static const std::vector<StructField<JointSuspension2D>> fields{
      MakeStructField("Frequency", &JointSuspension2D::Frequency),
      MakeStructField("DampingRatio", &JointSuspension2D::DampingRatio),
      MakeStructField("Angle", &JointSuspension2D::Angle)};
  return fields;
}

// Statics of one source file initialize in the order they are defined, so this registration
// precedes the three below that name Joint2D as their base.
const ComponentRegistration<Joint2D> Joint2D::kRegistration(
    "Joint2D", {Field("ConnectedBody", &Joint2D::_connectedBody), Field("Anchor", &Joint2D::_anchor),
                Field("ConnectedAnchor", &Joint2D::_connectedAnchor),
                Field("AutoConfigureConnectedAnchor", &Joint2D::_autoConfigureConnectedAnchor),
                Field("BreakForce", &Joint2D::_breakForce)});
const ComponentRegistration<WheelJoint2D, Joint2D> WheelJoint2D::kRegistration(
    "WheelJoint2D", {Field("UseMotor", &WheelJoint2D::_useMotor), Field("Motor", &WheelJoint2D::_motor),
                     Field("Suspension", &WheelJoint2D::_suspension)});
const ComponentRegistration<FixedJoint2D, Joint2D> FixedJoint2D::kRegistration(
    "FixedJoint2D",
    {Field("Frequency", &FixedJoint2D::_frequency), Field("DampingRatio", &FixedJoint2D::_dampingRatio)});
const ComponentRegistration<SpringJoint2D, Joint2D> SpringJoint2D::kRegistration(
    "SpringJoint2D", {Field("Distance", &SpringJoint2D::_distance), Field("Frequency", &SpringJoint2D::_frequency),
                      Field("DampingRatio", &SpringJoint2D::_dampingRatio),
                      Field("AutoConfigureDistance", &SpringJoint2D::_autoConfigureDistance)});

namespace {

// Null stands for three cases: no record, a dead record, or a record without a Box2D joint, so
// callers need one check.
b2Joint* LiveJoint(physics_detail::JointRecord* r) { return r && !r->dead ? r->b2joint : nullptr; }
}  // namespace

Joint2D::~Joint2D() { physics_detail::Forget(*this); }

void Joint2D::OnEnable() { physics_detail::Attach(*this); }
void Joint2D::OnDisable() { physics_detail::Detach(*this); }

void Joint2D::SettingsChanged() {
  if (!_record) return;
  // Marked before Sync, which does nothing while the world is locked; the flag then stays set for
  // a later one.
  _record->dirty = true;
  _record->world->Sync();
}

void Joint2D::SetConnectedBody(Ref<Rigidbody2D> body) {
  _connectedBody = std::move(body);
  SettingsChanged();
}

void Joint2D::SetAnchor(Vector2 anchor) {
  _anchor = anchor;
  SettingsChanged();
}

void Joint2D::SetConnectedAnchor(Vector2 anchor) {
  _connectedAnchor = anchor;
  SettingsChanged();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
  _autoConfigureConnectedAnchor = on;
  if (!on) return;
  // Take the anchor's place now, even before the joint is in a world.
  const Vector3 a = transform()->TransformPoint(_anchor);
  auto connected = _connectedBody.Lock();
  // With the anchor at world (6, 2) and an unrotated, unscaled connected object at (4, 2), this
  // stores (2, 0); without a connected body it stores (6, 2) itself.
  _connectedAnchor = connected ? Vector2(connected->transform()->InverseTransformPoint(a)) : Vector2{a.x, a.y};
  SettingsChanged();
}

Vector2 Joint2D::ReactionForce() const {
  auto* j = LiveJoint(_record);
  if (!j) return {};
  // Box2D keeps impulses and wants the inverse time step to turn them into a force: an impulse of
  // 0.2 over a 0.02 s step is a force of 10.
  const b2Vec2 f = j->GetReactionForce(1.0f / _record->world->LastStep());
  return {f.x, f.y};
}

std::shared_ptr<Rigidbody2D> Joint2D::AttachedRigidbody() const {
  auto owner = OwnerOrNull();
  return owner && !owner->IsDestroyed() ? owner->GetComponent<Rigidbody2D>() : nullptr;
}

namespace {
// The cast is unchecked, so pass only the record of a WheelJoint2D; null stays null.
b2WheelJoint* WheelOf(physics_detail::JointRecord* r) { return static_cast<b2WheelJoint*>(LiveJoint(r)); }

}  // namespace

void WheelJoint2D::SetUseMotor(bool on) {
  _useMotor = on;
  if (auto* j = WheelOf(Record())) j->EnableMotor(on);
}

void WheelJoint2D::SetMotor(JointMotor2D motor) {
  _motor = motor;
  if (auto* j = WheelOf(Record())) {
    j->SetMotorSpeed(motor.MotorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(motor.MaxMotorTorque);
    // Wakes the body even if the new settings equal the old ones.
    j->GetBodyB()->SetAwake(true);
  }
}

void WheelJoint2D::SetSuspension(JointSuspension2D suspension) {
  _suspension = suspension;
  SettingsChanged();
}

float WheelJoint2D::JointSpeed() const {
  auto* j = WheelOf(Record());
  return j ? j->GetJointAngularSpeed() * kRad2Deg : 0.0f;
}

void FixedJoint2D::SetFrequency(float hz) {
  _frequency = hz;
  SettingsChanged();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
  _dampingRatio = ratio;
  SettingsChanged();
}

void SpringJoint2D::SetDistance(float distance) {
  _distance = distance;
  // An explicit distance must switch this off before the rebuild, or the measured distance of the
  // anchors would replace it.
  _autoConfigureDistance = false;
  SettingsChanged();
}

void SpringJoint2D::SetFrequency(float hz) {
  _frequency = hz;
  SettingsChanged();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
  _dampingRatio = ratio;
  SettingsChanged();
}

void SpringJoint2D::SetAutoConfigureDistance(bool on) {
  _autoConfigureDistance = on;
  SettingsChanged();
}

}  // namespace engine

#pragma once
#include <limits>
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

namespace engine {

class Rigidbody2D;
class Joint2D;

namespace physics_detail {
struct JointRecord;
struct Access;
}  // namespace physics_detail

// Components that want to hear about a joint of their object breaking.
class IJointBreakHandler {
 public:
  virtual ~IJointBreakHandler() = default;
  virtual void OnJointBreak2D(Joint2D& joint) = 0;
};

// Joins the body of its own object to ConnectedBody (or to a fixed point of the world when
// unset). Anchor is in its own object's local space, ConnectedAnchor in the connected
// object's (in world space without a connected body). When the reaction force after a step
// reaches BreakForce the joint breaks: it leaves the world, the components of its object get
// OnJointBreak2D, and the joint component is destroyed.
class Joint2D : public Component {
 public:
  ~Joint2D() override;

  Ref<Rigidbody2D> ConnectedBody() const { return _connectedBody; }
  void SetConnectedBody(Ref<Rigidbody2D> body);
  Vector2 Anchor() const { return _anchor; }
  void SetAnchor(Vector2 anchor);
  Vector2 ConnectedAnchor() const { return _connectedAnchor; }
  void SetConnectedAnchor(Vector2 anchor);
  // On: the connected anchor is taken from where the anchor is now (at once, and whenever
  // the joint is rebuilt); off keeps the last one.
  bool AutoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
  void SetAutoConfigureConnectedAnchor(bool on);
  float BreakForce() const { return _breakForce; }
  void SetBreakForce(float force) { _breakForce = force; }
  // The force the joint applied in the last step.
  Vector2 ReactionForce() const;
  std::shared_ptr<Rigidbody2D> AttachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // A setting that only a rebuild can change.
  void SettingsChanged();
  physics_detail::JointRecord* Record() const { return _record; }

 private:
  friend struct physics_detail::Access;
  Ref<Rigidbody2D> _connectedBody;
  Vector2 _anchor;
  Vector2 _connectedAnchor;
  bool _autoConfigureConnectedAnchor = false;
  float _breakForce = std::numeric_limits<float>::infinity();
  bool _broken = false;
  physics_detail::JointRecord* _record = nullptr;
  static const ComponentRegistration<Joint2D> kRegistration;
};

struct JointMotor2D {
  float MotorSpeed = 0.0f;  // degrees per second, counter-clockwise positive
  float MaxMotorTorque = 10000.0f;
  bool operator==(const JointMotor2D&) const = default;
};

struct JointSuspension2D {
  float Frequency = 2.0f;  // Hz; 0 makes the suspension rigid
  float DampingRatio = 0.7f;
  float Angle = 90.0f;  // degrees, the axis the wheel slides along, in the body's space
  bool operator==(const JointSuspension2D&) const = default;
};

template <>
struct StructFields<JointMotor2D> {
  static const std::vector<StructField<JointMotor2D>>& Get();
};
template <>
struct StructFields<JointSuspension2D> {
  static const std::vector<StructField<JointSuspension2D>>& Get();
};

// A wheel on a spring along the suspension axis, free to spin, optionally driven. The joint
// sits on the chassis; ConnectedBody is the wheel. A positive motor speed turns the wheel
// counter-clockwise, which rolls it to the left.
class WheelJoint2D : public Joint2D {
 public:
  bool UseMotor() const { return _useMotor; }
  void SetUseMotor(bool on);
  JointMotor2D Motor() const { return _motor; }
  void SetMotor(JointMotor2D motor);
  JointSuspension2D Suspension() const { return _suspension; }
  void SetSuspension(JointSuspension2D suspension);
  // The wheel's spin relative to the chassis, degrees per second.
  float JointSpeed() const;

 private:
  friend struct physics_detail::Access;
  bool _useMotor = false;
  JointMotor2D _motor;
  JointSuspension2D _suspension;
  static const ComponentRegistration<WheelJoint2D, Joint2D> kRegistration;
};

// Holds the two bodies in the pose they had when it was made.
class FixedJoint2D : public Joint2D {
 public:
  float Frequency() const { return _frequency; }  // 0: rigid
  void SetFrequency(float hz);
  float DampingRatio() const { return _dampingRatio; }
  void SetDampingRatio(float ratio);

 private:
  friend struct physics_detail::Access;
  float _frequency = 0.0f;
  float _dampingRatio = 0.0f;
  static const ComponentRegistration<FixedJoint2D, Joint2D> kRegistration;
};

// Keeps the anchors Distance apart with a spring (Frequency 0: a rigid rod).
class SpringJoint2D : public Joint2D {
 public:
  float Distance() const { return _distance; }
  void SetDistance(float distance);
  float Frequency() const { return _frequency; }
  void SetFrequency(float hz);
  float DampingRatio() const { return _dampingRatio; }
  void SetDampingRatio(float ratio);
  // On: Distance is taken from the anchors' distance when the joint is made.
  bool AutoConfigureDistance() const { return _autoConfigureDistance; }
  void SetAutoConfigureDistance(bool on);

 private:
  friend struct physics_detail::Access;
  float _distance = 1.0f;
  float _frequency = 1.0f;
  float _dampingRatio = 0.0f;
  bool _autoConfigureDistance = true;
  static const ComponentRegistration<SpringJoint2D, Joint2D> kRegistration;
};

}  // namespace engine

#pragma once
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"

namespace engine {

namespace physics_detail {
struct BodyRecord;
struct Access;
}  // namespace physics_detail

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
// Soft-body reference points live in a world of their own: they never meet the main world's
// bodies and never answer the touch hit test.
enum class PhysicsWorld { Main, SoftBody };

template <>
struct EnumNames<RigidbodyType2D> {
  static const std::vector<std::pair<std::string_view, RigidbodyType2D>>& Get();
};
template <>
struct EnumNames<PhysicsWorld> {
  static const std::vector<std::pair<std::string_view, PhysicsWorld>>& Get();
};

// A body that the world moves. Its colliders are those on its object and on children without
// a body of their own. Angles are degrees, angular velocities degrees per second.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  explicit Rigidbody2D(PhysicsWorld world) : _world(world) {}
  ~Rigidbody2D() override;

  RigidbodyType2D BodyType() const { return _bodyType; }
  // Retyping inside a step or contact callback takes effect when the world unlocks.
  void SetBodyType(RigidbodyType2D type);
  PhysicsWorld World() const { return _world; }
  // Moves the body and its colliders into the other world.
  void SetWorld(PhysicsWorld world);

  Vector2 Velocity() const;
  void SetVelocity(Vector2 velocity);
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  float GravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  // The set mass, or (unset) the mass of the colliders at density 1.
  float Mass() const;
  void SetMass(std::optional<float> mass);
  bool FreezeRotation() const { return _freezeRotation; }
  void SetFreezeRotation(bool freeze);
  // A body that is not simulated has no contacts and is not hit.
  bool Simulated() const { return _simulated; }
  void SetSimulated(bool simulated);

  Vector2 Position() const;
  float Rotation() const;
  // Sweeps to the target during the next step (kinematic bodies meet what they cross).
  void MovePosition(Vector2 position);
  void MoveRotation(float degrees);
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct physics_detail::Access;

  RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
  PhysicsWorld _world = PhysicsWorld::Main;
  Vector2 _velocity;
  float _angularVelocity = 0.0f;
  float _gravityScale = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  std::optional<float> _mass;
  bool _freezeRotation = false;
  bool _simulated = true;
  physics_detail::BodyRecord* _record = nullptr;
  static const ComponentRegistration<Rigidbody2D> kRegistration;
};

}  // namespace engine

/*
 * Connects the rigidbody component to its Box2D body. Setters store the value in the component
 * first, so it survives without a body, and then hand it on: velocities go straight to the body,
 * other settings through the world's ApplySettings. Getters for motion and pose prefer the live
 * body and fall back to the stored fields or the transform. Move targets wait in the record for a
 * step, while forces need a live body. Degrees become radians on the way into Box2D and degrees
 * again on the way out.
 */
#include "engine/physics/rigidbody_2d.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/detail/system.hpp"
#include "engine/physics/detail/world.hpp"

namespace engine {
namespace {

// A record can be dead or still have no Box2D body; both give null here, so callers treat them
// like a missing record.
b2Body* BodyOf(physics_detail::BodyRecord* r) { return r && !r->dead ? r->body : nullptr; }

}  // namespace

const std::vector<std::pair<std::string_view, RigidbodyType2D>>& EnumNames<RigidbodyType2D>::Get() {
  static const std::vector<std::pair<std::string_view, RigidbodyType2D>> names{
      {"Dynamic", RigidbodyType2D::Dynamic},
      {"Kinematic", RigidbodyType2D::Kinematic},
      {"Static", RigidbodyType2D::Static}};
  return names;
}

const std::vector<std::pair<std::string_view, PhysicsWorld>>& EnumNames<PhysicsWorld>::Get() {
  static const std::vector<std::pair<std::string_view, PhysicsWorld>> names{{"Main", PhysicsWorld::Main},
                                                                            {"SoftBody", PhysicsWorld::SoftBody}};
  return names;
}

const ComponentRegistration<Rigidbody2D> Rigidbody2D::kRegistration(
    "Rigidbody2D",
    {Field("BodyType", &Rigidbody2D::_bodyType), Field("World", &Rigidbody2D::_world),
     Field("Velocity", &Rigidbody2D::_velocity), Field("AngularVelocity", &Rigidbody2D::_angularVelocity),
     Field("GravityScale", &Rigidbody2D::_gravityScale), Field("Drag", &Rigidbody2D::_drag),
     Field("AngularDrag", &Rigidbody2D::_angularDrag), Field("Mass", &Rigidbody2D::_mass),
     Field("FreezeRotation", &Rigidbody2D::_freezeRotation), Field("Simulated", &Rigidbody2D::_simulated)});

Rigidbody2D::~Rigidbody2D() { physics_detail::Forget(*this); }

void Rigidbody2D::OnEnable() { physics_detail::Attach(*this); }
void Rigidbody2D::OnDisable() { physics_detail::Detach(*this); }

namespace {
void Reapply(physics_detail::BodyRecord* r) {
  // ApplySettings takes the whole record, so the setters must store their field before calling
  // this.
  if (r && !r->dead) r->world->ApplySettings(*r);
}
}  // namespace

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  _bodyType = type;
  Reapply(_record);
}

void Rigidbody2D::SetWorld(PhysicsWorld world) {
  // Setting the same world again must not detach and reattach the body.
  if (world == _world) return;
  _world = world;
  if (!_record) return;
  // _world already holds the new value here, so Attach sees the world to move to.
  physics_detail::Detach(*this);
  physics_detail::Attach(*this);
}

Vector2 Rigidbody2D::Velocity() const {
  if (auto* b = BodyOf(_record)) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
  return _velocity;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  _velocity = velocity;
  // Box2D ignores velocities set on a static body, so there Velocity() reads zero while the field
  // keeps the value.
  if (auto* b = BodyOf(_record)) b->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::AngularVelocity() const {
  if (auto* b = BodyOf(_record)) return b->GetAngularVelocity() * kRad2Deg;
  return _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  _angularVelocity = degreesPerSecond;
  if (auto* b = BodyOf(_record)) b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  _gravityScale = scale;
  Reapply(_record);
}

void Rigidbody2D::SetDrag(float drag) {
  _drag = drag;
  Reapply(_record);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  _angularDrag = drag;
  Reapply(_record);
}

float Rigidbody2D::Mass() const {
  // Box2D gives only dynamic bodies a mass. A kinematic body set to 3 therefore reports the stored
  // 3, and one with no set mass reports 0.
  if (auto* b = BodyOf(_record); b && b->GetType() == b2_dynamicBody) return b->GetMass();
  return _mass.value_or(0.0f);
}

void Rigidbody2D::SetMass(std::optional<float> mass) {
  _mass = mass;
  Reapply(_record);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  _freezeRotation = freeze;
  Reapply(_record);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  _simulated = simulated;
  Reapply(_record);
}

Vector2 Rigidbody2D::Position() const {
  if (auto* b = BodyOf(_record)) return {b->GetPosition().x, b->GetPosition().y};
  return transform()->Position().xy();
}

float Rigidbody2D::Rotation() const {
  // Box2D's angle is not wrapped: after two full turns this gives 720, while the transform's angle
  // below stays within -180 to 180.
  if (auto* b = BodyOf(_record)) return b->GetAngle() * kRad2Deg;
  return physics_detail::Pose::OfTransform(*transform()).angle * kRad2Deg;
}

void Rigidbody2D::MovePosition(Vector2 position) {
  // With no record there is no step to sweep in, so the object jumps at once and keeps its z.
  if (!_record) {
    transform()->SetPosition({position.x, position.y, transform()->Position().z});
    return;
  }
  // Only the latest target is kept; a second call before the step replaces the first. The rotation
  // target has its own flag, so either can be set alone.
  _record->hasMove = true;
  _record->moveTarget = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!_record) {
    const Vector3 e = transform()->EulerAngles();
    transform()->SetEulerAngles({e.x, e.y, degrees});
    return;
  }
  _record->hasRotate = true;
  _record->rotateTarget = degrees * kDeg2Rad;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  auto* b = BodyOf(_record);
  if (!b) return;
  // For a dynamic body of mass 2, an impulse of 6 adds 3 to the speed at once, while a force of 6
  // adds 3 per second, or 0.06 over a 0.02 s step.
  if (mode == ForceMode2D::Impulse)
    b->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  else
    b->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  auto* b = BodyOf(_record);
  if (!b) return;
  if (mode == ForceMode2D::Impulse)
    b->ApplyAngularImpulse(torque, true);
  else
    b->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsSleeping() const {
  auto* b = BodyOf(_record);
  // Without a live body the answer is false, so false does not prove that the body is being
  // simulated.
  return b && !b->IsAwake();
}

void Rigidbody2D::WakeUp() {
  if (auto* b = BodyOf(_record)) b->SetAwake(true);
}

}  // namespace engine

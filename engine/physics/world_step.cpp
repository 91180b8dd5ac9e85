#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/guarded_callback.hpp"
#include "engine/physics/detail/world.hpp"

namespace engine::physics_detail {
namespace {

int Depth(const GameObject& o) {
  int depth = 0;
  for (auto p = o.ParentObject(); p; p = p->ParentObject()) ++depth;
  return depth;
}

float WrapAngle(float radians) { return std::remainder(radians, 2.0f * b2_pi); }

}  // namespace

void World::Step(float dt) {
  Sync();
  _lastDt = dt;
  ApplyMoves();
  _world.Step(dt, 8, 3);
  for (auto& r : _bodies) {
    if (r->dead || !r->body) continue;
    if (r->hasMove) r->body->SetLinearVelocity(r->savedVelocity);
    if (r->hasRotate) r->body->SetAngularVelocity(r->savedAngularVelocity);
    r->hasMove = r->hasRotate = false;
  }
  WriteBack();
  BreakJoints(dt);
  GatherTouches();
}

// A move to a target becomes the velocity that reaches it in this step, so the body sweeps
// there and meets what lies on the way; its own velocity comes back after the step.
void World::ApplyMoves() {
  const float invDt = 1.0f / _lastDt;
  for (auto& r : _bodies) {
    if (r->dead || !r->body) continue;
    b2Body& b = *r->body;
    r->preStepVelocity = b.GetLinearVelocity();
    if (!r->hasMove && !r->hasRotate) continue;
    if (b.GetType() == b2_staticBody) {
      b.SetTransform(r->hasMove ? b2Vec2(r->moveTarget.x, r->moveTarget.y) : b.GetPosition(),
                     r->hasRotate ? r->rotateTarget : b.GetAngle());
      r->hasMove = r->hasRotate = false;
      continue;
    }
    if (r->hasMove) {
      r->savedVelocity = b.GetLinearVelocity();
      b.SetLinearVelocity(
          {(r->moveTarget.x - b.GetPosition().x) * invDt, (r->moveTarget.y - b.GetPosition().y) * invDt});
    }
    if (r->hasRotate) {
      r->savedAngularVelocity = b.GetAngularVelocity();
      b.SetAngularVelocity(WrapAngle(r->rotateTarget - b.GetAngle()) * invDt);
    }
    b.SetAwake(true);
  }
}

void World::WriteBack() {
  for (auto& r : _bodies) {
    if (r->dead || !r->rigidbody || !r->body) continue;
    const b2Body& b = *r->body;
    if (b.GetType() == b2_staticBody || !b.IsAwake() || !b.IsEnabled()) continue;
    auto owner = r->owner.lock();
    if (!owner || owner->IsDestroyed()) continue;
    const std::uint64_t version = owner->transform()->WorldVersion();
    _moved.push_back({r.get(), std::move(owner), 0, version});
  }
  // Parents first, so a child body's pose is not moved again by its parent's.
  bool nested = false;
  for (auto& m : _moved) {
    m.depth = Depth(*m.owner);
    nested = nested || m.depth > 0;
  }
  if (nested)
    std::stable_sort(_moved.begin(), _moved.end(), [](const Moved& a, const Moved& b) { return a.depth < b.depth; });
  for (const auto& m : _moved) {
    auto t = m.owner->transform();
    const b2Body& b = *m.record->body;
    const Pose now = Pose::OfTransform(*t);
    const b2Vec2 p = b.GetPosition();
    if (p.x != now.position.x || p.y != now.position.y) t->SetPosition({p.x, p.y, t->Position().z});
    const float turn = WrapAngle(b.GetAngle() - now.angle);
    if (std::fabs(turn) > 1e-6f) t->SetRotation(Quaternion::AngleAxis(turn * kRad2Deg, {0, 0, 1}) * t->Rotation());
    const std::uint64_t after = t->WorldVersion();
    m.record->syncedVersion = after;
    // A collider on the body's own object moved with the body and keeps its shape: the next
    // sync need not measure it again. That holds too when a parent body's move carried it first
    // (a wheel under its car): measured again, it would be rebuilt every step, its contacts lost
    // with it, and the car would never come to rest.
    for (auto* c : m.record->colliders)
      if (c->onBodyObject && c->syncedVersion == m.versionBefore) c->syncedVersion = after;
  }
  _moved.clear();
}

void World::BreakJoints(float dt) {
  for (auto& j : _joints) {
    if (j->dead || !j->b2joint) continue;
    const float limit = j->joint->BreakForce();
    if (std::isinf(limit) && limit > 0) continue;
    if (!(j->b2joint->GetReactionForce(1.0f / dt).Length() >= limit)) continue;
    DestroyJoint(*j);
    Access::Broken(*j->joint) = true;
    _broken.push_back(std::static_pointer_cast<Joint2D>(j->joint->shared_from_this()));
  }
}

void World::DeliverCallbacks() {
  auto broken = std::move(_broken);
  _broken.clear();
  for (const auto& joint : broken) {
    auto owner = joint->OwnerOrNull();
    if (!owner || owner->IsDestroyed()) continue;
    const auto components = owner->Components();  // a handler may add components
    for (const auto& c : components) {
      auto* handler = dynamic_cast<IJointBreakHandler*>(c.get());
      if (!handler || c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
      Guarded(*c, "OnJointBreak2D", [&] { handler->OnJointBreak2D(*joint); });
    }
    Destroy(std::static_pointer_cast<Object>(joint));
  }
  _contacts.Deliver();
}

namespace {

class PointQuery : public b2QueryCallback {
 public:
  PointQuery(b2Vec2 point, std::vector<std::shared_ptr<Collider2D>>& out) : _point(point), _out(out) {}
  bool ReportFixture(b2Fixture* f) override {
    if (!f->TestPoint(_point)) return true;
    auto* r = reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer);
    if (!r || r->dead) return true;
    if (auto c = r->self.lock(); c && std::find(_out.begin(), _out.end(), c) == _out.end())
      _out.push_back(std::move(c));
    return true;
  }

 private:
  b2Vec2 _point;
  std::vector<std::shared_ptr<Collider2D>>& _out;
};

}  // namespace

void World::QueryPoint(Vector2 point, std::vector<std::shared_ptr<Collider2D>>& out) {
  Sync();
  PointQuery query({point.x, point.y}, out);
  b2AABB box;
  box.lowerBound.Set(point.x - 1e-4f, point.y - 1e-4f);
  box.upperBound.Set(point.x + 1e-4f, point.y + 1e-4f);
  _world.QueryAABB(&query, box);
}

}  // namespace engine::physics_detail

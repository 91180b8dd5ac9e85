#include "engine/core/game_object.hpp"
#include "engine/core/guarded_callback.hpp"
#include "engine/physics/collision_2d.hpp"
#include "engine/physics/detail/world.hpp"

namespace engine::physics_detail {
namespace {

ColliderRecord* RecordOf(b2Fixture* f) { return reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer); }

Vector2 ToVector(b2Vec2 v) { return {v.x, v.y}; }

// Adds (or merges) the pair of two fixtures; `contact` is null for pairs found by overlap.
void AddTouch(std::map<ContactTracker::Key, Touch>& touching, b2Fixture* fa, b2Fixture* fb, b2Contact* contact) {
  auto* ra = RecordOf(fa);
  auto* rb = RecordOf(fb);
  if (!ra || !rb || ra->dead || rb->dead || ra == rb) return;
  auto a = ra->self.lock();
  auto b = rb->self.lock();
  if (!a || !b) return;
  bool swapped = false;
  if (b->GetInstanceID() < a->GetInstanceID()) {
    std::swap(a, b);
    std::swap(fa, fb);
    swapped = true;
  }
  const ContactTracker::Key key{a->GetInstanceID(), b->GetInstanceID()};
  auto [it, fresh] = touching.try_emplace(key);
  Touch& t = it->second;
  if (fresh) {
    t.trigger = a->IsTrigger() || b->IsTrigger();
    const auto* bodyA = reinterpret_cast<const BodyRecord*>(fa->GetBody()->GetUserData().pointer);
    const auto* bodyB = reinterpret_cast<const BodyRecord*>(fb->GetBody()->GetUserData().pointer);
    t.relativeVelocity = ToVector(bodyB->preStepVelocity - bodyA->preStepVelocity);
    t.a = std::move(a);
    t.b = std::move(b);
  }
  if (!contact || t.trigger) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  // Box2D's normal points from its fixture A to its fixture B.
  const Vector2 normal = swapped ? -ToVector(wm.normal) : ToVector(wm.normal);
  for (int i = 0; i < contact->GetManifold()->pointCount; ++i) t.points.push_back({ToVector(wm.points[i]), normal});
}

class OverlapQuery : public b2QueryCallback {
 public:
  OverlapQuery(b2Fixture* self, std::map<ContactTracker::Key, Touch>& touching) : _self(self), _touching(touching) {}
  bool ReportFixture(b2Fixture* other) override {
    b2Body* body = other->GetBody();
    if (body == _self->GetBody() || body->GetType() == b2_dynamicBody) return true;
    if (b2TestOverlap(_self->GetShape(), 0, other->GetShape(), 0, _self->GetBody()->GetTransform(),
                      body->GetTransform()))
      AddTouch(_touching, _self, other, nullptr);
    return true;
  }

 private:
  b2Fixture* _self;
  std::map<ContactTracker::Key, Touch>& _touching;
};

}  // namespace

void World::GatherTouches() {
  std::map<ContactTracker::Key, Touch> touching;
  for (b2Contact* c = _world.GetContactList(); c; c = c->GetNext())
    if (c->IsTouching()) AddTouch(touching, c->GetFixtureA(), c->GetFixtureB(), c);
  // Box2D makes contacts only where one body is dynamic. Pairs where neither is, but one
  // side is a real body (kinematic, or a static Rigidbody2D), are found here by overlap.
  for (const auto& r : _bodies) {
    if (r->dead || !r->rigidbody || !r->body || !r->body->IsEnabled() || r->body->GetType() == b2_dynamicBody) continue;
    for (b2Fixture* f = r->body->GetFixtureList(); f; f = f->GetNext()) {
      OverlapQuery query(f, touching);
      _world.QueryAABB(&query, f->GetAABB(0));
    }
  }
  _contacts.Update(std::move(touching));
}

void ContactTracker::Update(std::map<Key, Touch> touching) {
  for (auto& [key, touch] : touching) {
    auto old = _current.find(key);
    if (old == _current.end()) {
      _queue.push_back({Phase::Enter, touch});
    } else if (old->second.trigger != touch.trigger) {
      // A collider turned into a trigger (or back) while touching.
      _queue.push_back({Phase::Exit, old->second});
      _queue.push_back({Phase::Enter, touch});
    } else {
      _queue.push_back({Phase::Stay, touch});
    }
  }
  for (auto& [key, touch] : _current)
    if (!touching.contains(key)) _queue.push_back({Phase::Exit, touch});
  _current = std::move(touching);
}

void ContactTracker::Clear() {
  _current.clear();
  _queue.clear();
}

namespace {

Collision2D CollisionFor(const Touch& t, const std::shared_ptr<Collider2D>& self,
                         const std::shared_ptr<Collider2D>& other, bool selfIsA, bool withPoints) {
  Collision2D c;
  c.collider = other;
  c.otherCollider = self;
  c.rigidbody = other->AttachedRigidbody();
  c.otherRigidbody = self->AttachedRigidbody();
  c.gameObject = other->OwnerOrNull();
  c.relativeVelocity = selfIsA ? t.relativeVelocity : -t.relativeVelocity;
  if (withPoints)
    for (const auto& p : t.points) c.contacts.push_back({p.point, selfIsA ? -p.normal : p.normal});
  return c;
}

}  // namespace

void ContactTracker::Deliver() {
  auto queue = std::move(_queue);
  _queue.clear();
  for (const auto& e : queue) {
    // Both sides must still exist: a collider destroyed meanwhile drops its pair's callbacks.
    if (e.touch.a->IsDestroyed() || e.touch.b->IsDestroyed()) continue;
    for (int side = 0; side < 2; ++side) {
      const auto& self = side == 0 ? e.touch.a : e.touch.b;
      const auto& other = side == 0 ? e.touch.b : e.touch.a;
      if (other->IsDestroyed()) break;
      auto owner = self->OwnerOrNull();
      if (!owner || owner->IsDestroyed() || !owner->ActiveInHierarchy()) continue;
      const auto components = owner->Components();
      if (e.touch.trigger) {
        for (const auto& c : components) {
          if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
          switch (e.phase) {
            case Phase::Enter:
              Guarded(*c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(*other); });
              break;
            case Phase::Stay:
              Guarded(*c, "OnTriggerStay2D", [&] { c->OnTriggerStay2D(*other); });
              break;
            case Phase::Exit:
              Guarded(*c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(*other); });
              break;
          }
        }
        continue;
      }
      Collision2D collision = CollisionFor(e.touch, self, other, side == 0, e.phase != Phase::Exit);
      for (const auto& c : components) {
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        switch (e.phase) {
          case Phase::Enter:
            Guarded(*c, "OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(collision); });
            break;
          case Phase::Stay:
            Guarded(*c, "OnCollisionStay2D", [&] { c->OnCollisionStay2D(collision); });
            break;
          case Phase::Exit:
            Guarded(*c, "OnCollisionExit2D", [&] { c->OnCollisionExit2D(collision); });
            break;
        }
      }
    }
  }
}

}  // namespace engine::physics_detail

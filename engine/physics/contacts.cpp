#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/guarded_callback.hpp"
#include "engine/physics/collision_2d.hpp"
#include "engine/physics/detail/world.hpp"

namespace engine::physics_detail {
namespace {

ColliderRecord* RecordOf(b2Fixture* f) { return reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer); }
const BodyRecord* BodyOf(b2Fixture* f) {
  return reinterpret_cast<const BodyRecord*>(f->GetBody()->GetUserData().pointer);
}

Vector2 ToVector(b2Vec2 v) { return {v.x, v.y}; }

std::uint64_t PairKey(InstanceId a, InstanceId b) { return (std::uint64_t{a} << 32) | b; }

class OverlapQuery : public b2QueryCallback {
 public:
  OverlapQuery(b2Fixture* self, ContactTracker& contacts) : _self(self), _contacts(contacts) {}
  bool ReportFixture(b2Fixture* other) override {
    b2Body* body = other->GetBody();
    if (body == _self->GetBody() || body->GetType() == b2_dynamicBody) return true;
    if (b2TestOverlap(_self->GetShape(), 0, other->GetShape(), 0, _self->GetBody()->GetTransform(),
                      body->GetTransform()))
      _contacts.Add(_self, other, nullptr);
    return true;
  }

 private:
  b2Fixture* _self;
  ContactTracker& _contacts;
};

}  // namespace

void World::GatherTouches() {
  for (b2Contact* c = _world.GetContactList(); c; c = c->GetNext())
    if (c->IsTouching()) _contacts.Add(c->GetFixtureA(), c->GetFixtureB(), c);
  // Box2D makes contacts only where one body is dynamic. Pairs where neither is, but one
  // side is a real body (kinematic, or a static Rigidbody2D), are found here by overlap.
  for (const auto& r : _bodies) {
    if (r->dead || !r->rigidbody || !r->body || !r->body->IsEnabled() || r->body->GetType() == b2_dynamicBody) continue;
    for (b2Fixture* f = r->body->GetFixtureList(); f; f = f->GetNext()) {
      OverlapQuery query(f, _contacts);
      _world.QueryAABB(&query, f->GetAABB(0));
    }
  }
  _contacts.Update();
}

void ContactTracker::Add(b2Fixture* fa, b2Fixture* fb, b2Contact* contact) {
  auto* ra = RecordOf(fa);
  auto* rb = RecordOf(fb);
  if (!ra || !rb || ra->dead || rb->dead || ra == rb) return;
  const bool swapped = rb->id < ra->id;
  if (swapped) {
    std::swap(ra, rb);
    std::swap(fa, fb);
  }
  _found.push_back({PairKey(ra->id, rb->id), static_cast<std::uint32_t>(_found.size()), ra, rb, BodyOf(fa), BodyOf(fb),
                    contact, swapped});
}

void ContactTracker::AddPoints(const Found& f) {
  b2WorldManifold wm;
  f.contact->GetWorldManifold(&wm);
  // Box2D's normal points from its fixture A to its fixture B.
  const Vector2 normal = f.swapped ? -ToVector(wm.normal) : ToVector(wm.normal);
  for (int i = 0; i < f.contact->GetManifold()->pointCount; ++i) _points.push_back({ToVector(wm.points[i]), normal});
}

void ContactTracker::Queue(Phase phase, bool previous, std::size_t index) {
  _queue.push_back({phase, previous, static_cast<std::uint32_t>(index)});
}

void ContactTracker::Update() {
  // The points of a pair touching through several fixtures keep Box2D's order: ties go by
  // the order found (a stable sort would allocate its buffer every step).
  std::sort(_found.begin(), _found.end(),
            [](const Found& x, const Found& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
  std::swap(_previous, _current);
  _current.clear();
  _points.clear();
  std::size_t old = 0;
  for (std::size_t i = 0, end = 0; i < _found.size(); i = end) {
    const Found& first = _found[i];
    for (end = i + 1; end < _found.size() && _found[end].key == first.key;) ++end;
    while (old < _previous.size() && _previous[old].key < first.key) ++old;
    Touch* last = old < _previous.size() && _previous[old].key == first.key ? &_previous[old] : nullptr;
    Touch t;
    t.key = first.key;
    t.trigger = first.a->collider->IsTrigger() || first.b->collider->IsTrigger();
    if (last && last->trigger == t.trigger) {
      // Only an exit reads the last step's touch, and this pair does not exit.
      t.a = std::move(last->a);
      t.b = std::move(last->b);
    } else {
      t.a = first.a->self.lock();
      t.b = first.b->self.lock();
      if (!t.a || !t.b) continue;
    }
    t.relativeVelocity = ToVector(first.bodyB->preStepVelocity - first.bodyA->preStepVelocity);
    t.firstPoint = static_cast<std::uint32_t>(_points.size());
    if (!t.trigger)
      for (std::size_t k = i; k < end; ++k)
        if (_found[k].contact) AddPoints(_found[k]);
    t.pointCount = static_cast<std::uint32_t>(_points.size()) - t.firstPoint;
    const std::size_t index = _current.size();
    _current.push_back(std::move(t));
    if (!last) {
      Queue(Phase::Enter, /*previous=*/false, index);
    } else if (last->trigger != _current.back().trigger) {
      // A collider turned into a trigger (or back) while touching.
      Queue(Phase::Exit, /*previous=*/true, old);
      Queue(Phase::Enter, /*previous=*/false, index);
    } else {
      Queue(Phase::Stay, /*previous=*/false, index);
    }
    if (last) last->continued = true;
  }
  for (std::size_t k = 0; k < _previous.size(); ++k)
    if (!_previous[k].continued) Queue(Phase::Exit, /*previous=*/true, k);
  _found.clear();
}

void ContactTracker::Clear() {
  // Callbacks being delivered read the touches; they go when the delivery ends.
  if (_delivering) {
    _clearAfterDelivery = true;
    return;
  }
  _clearAfterDelivery = false;
  _found.clear();
  _current.clear();
  _previous.clear();
  _points.clear();
  _queue.clear();
}

namespace {

void FillCollision(Collision2D& c, const Touch& t, const ContactPoint2D* points,
                   const std::shared_ptr<Collider2D>& self, const std::shared_ptr<Collider2D>& other, bool selfIsA) {
  c.collider = other;
  c.otherCollider = self;
  c.rigidbody = other->AttachedRigidbody();
  c.otherRigidbody = self->AttachedRigidbody();
  c.gameObject = other->OwnerOrNull();
  c.relativeVelocity = selfIsA ? t.relativeVelocity : -t.relativeVelocity;
  c.contacts.clear();
  if (points)
    for (std::uint32_t i = 0; i < t.pointCount; ++i)
      c.contacts.push_back({points[i].point, selfIsA ? -points[i].normal : points[i].normal});
}

}  // namespace

void ContactTracker::Deliver() {
  _delivering = true;
  // Kept over the events, so that they cost no allocation each.
  std::vector<std::shared_ptr<Component>> components;
  Collision2D collision;
  for (std::size_t i = 0; i < _queue.size(); ++i) DeliverEvent(_queue[i], components, collision);
  _delivering = false;
  _queue.clear();
  // Exits were the last use of the last step's touches: their colliders need not wait.
  _previous.clear();
  if (_clearAfterDelivery) Clear();
}

void ContactTracker::DeliverEvent(const Event& e, std::vector<std::shared_ptr<Component>>& components,
                                  Collision2D& collision) {
  const Touch& touch = e.previous ? _previous[e.index] : _current[e.index];
  // Both sides must still exist: a collider destroyed meanwhile drops its pair's callbacks.
  if (touch.a->IsDestroyed() || touch.b->IsDestroyed()) return;
  for (int side = 0; side < 2; ++side) {
    const auto& self = side == 0 ? touch.a : touch.b;
    const auto& other = side == 0 ? touch.b : touch.a;
    if (other->IsDestroyed()) break;
    auto owner = self->OwnerOrNull();
    if (!owner || owner->IsDestroyed() || !owner->ActiveInHierarchy()) continue;
    // A handler may add or destroy components: those of the moment are called.
    components.assign(owner->Components().begin(), owner->Components().end());
    if (touch.trigger) {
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
    // An exit has no points: its touch is the last step's.
    const ContactPoint2D* points = e.phase == Phase::Exit ? nullptr : _points.data() + touch.firstPoint;
    FillCollision(collision, touch, points, self, other, side == 0);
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

}  // namespace engine::physics_detail

#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_PHYSICS
#error "engine/physics/detail/ is private to engine_physics: include its public headers (engine/physics/*.hpp)"
#endif
// Box2D glue: never included by public headers.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/collider_2d.hpp"
#include "engine/physics/collision_2d.hpp"
#include "engine/physics/joint_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/time/time.hpp"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

class World;

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  bool NearlyEquals(const Affine2& o) const;
  static Affine2 OfTransform(const Transform& t);  // world, projected onto the xy plane
};

// Body frame of a transform: its world position and the z angle of its world rotation.
struct Pose {
  Vector2 position;
  float angle = 0.0f;  // radians
  static Pose OfTransform(const Transform& t);
  Affine2 Inverse() const;
};

struct ColliderRecord;
struct JointRecord;

struct BodyRecord {
  World* world = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // null: the static body of colliders without one
  std::weak_ptr<GameObject> owner;
  b2Body* body = nullptr;
  std::vector<ColliderRecord*> colliders;
  std::uint64_t syncedVersion = 0;
  bool dead = false;
  bool settingsDirty = false;
  bool hasMove = false, hasRotate = false;
  Vector2 moveTarget;
  float rotateTarget = 0.0f;  // radians
  b2Vec2 savedVelocity{0, 0};
  float savedAngularVelocity = 0.0f;
  b2Vec2 preStepVelocity{0, 0};
};

struct ColliderRecord {
  World* world = nullptr;
  Collider2D* collider = nullptr;
  std::weak_ptr<Collider2D> self;
  InstanceId id = 0;
  BodyRecord* body = nullptr;
  std::vector<b2Fixture*> fixtures;
  std::uint64_t syncedVersion = 0;
  std::uint64_t resolvedAtHierarchy = 0;  // Transform::HierarchyVersion() when `body` was found
  Affine2 built;                          // collider space to body space of the current fixtures
  bool dirty = true;
  bool dead = false;
  bool warned = false;
  bool onBodyObject = false;  // on the object of its body's Rigidbody2D, so moved with it
};

struct JointRecord {
  World* world = nullptr;
  Joint2D* joint = nullptr;
  b2Joint* b2joint = nullptr;
  BodyRecord* bodyA = nullptr;
  BodyRecord* bodyB = nullptr;  // null: the world's ground
  bool dirty = true;
  bool dead = false;
};

// Reaches the private state of the physics components.
struct Access {
  static BodyRecord*& Record(Rigidbody2D& r) { return r._record; }
  static ColliderRecord*& Record(Collider2D& c) { return c._record; }
  static JointRecord*& Record(Joint2D& j) { return j._record; }
  static bool& Broken(Joint2D& j) { return j._broken; }
  static void StoreMotion(Rigidbody2D& r, b2Vec2 v, float radiansPerSecond) {
    r._velocity = {v.x, v.y};
    r._angularVelocity = radiansPerSecond * kRad2Deg;
  }
  static Vector2 StoredVelocity(const Rigidbody2D& r) { return r._velocity; }
  static float StoredAngularVelocity(const Rigidbody2D& r) { return r._angularVelocity; }
  static const std::optional<float>& StoredMass(const Rigidbody2D& r) { return r._mass; }
  static void SetConnectedAnchor(Joint2D& j, Vector2 anchor) { j._connectedAnchor = anchor; }
  static void SetDistance(SpringJoint2D& j, float distance) { j._distance = distance; }
};

// The world's view of a pair touching this step.
struct Touch {
  std::uint64_t key = 0;             // the pair's instance ids, a's in the high half
  std::shared_ptr<Collider2D> a, b;  // a has the lower instance id
  bool trigger = false;
  bool continued = false;        // touching again in the step after
  Vector2 relativeVelocity;      // b's velocity minus a's, before the step
  std::uint32_t firstPoint = 0;  // into the step's points; normal from a towards b
  std::uint32_t pointCount = 0;
};

// Every step compares the pairs touching now with those of the step before and queues the
// callbacks. The pairs live in vectors kept from step to step, sorted by the pair's ids (the
// order the callbacks go out in), so a step that touches as many pairs as the last one
// allocates nothing.
class ContactTracker {
 public:
  // A pair of fixtures touching after the step; `contact` is null for pairs found by overlap.
  void Add(b2Fixture* fa, b2Fixture* fb, b2Contact* contact);
  // Turns the pairs added since the last update into this step's touches and callbacks.
  void Update();
  void Deliver();
  void Clear();

 private:
  enum class Phase : std::uint8_t { Enter, Stay, Exit };
  struct Found {
    std::uint64_t key;
    std::uint32_t order;
    ColliderRecord* a;  // the collider with the lower instance id, and its fixture's body
    ColliderRecord* b;
    const BodyRecord* bodyA;
    const BodyRecord* bodyB;
    b2Contact* contact;
    bool swapped;  // Box2D's fixture A is our b
  };
  struct Event {
    Phase phase;
    bool previous;  // the touch is the last step's (an exit)
    std::uint32_t index;
  };
  void AddPoints(const Found& f);
  void Queue(Phase phase, bool previous, std::size_t index);
  void DeliverEvent(const Event& e, std::vector<std::shared_ptr<Component>>& components, Collision2D& collision);

  std::vector<Found> _found;
  std::vector<Touch> _current, _previous;
  std::vector<ContactPoint2D> _points;  // of the current touches
  std::vector<Event> _queue;
  bool _delivering = false;
  bool _clearAfterDelivery = false;
};

// One Box2D world with the records of the components living in it.
class World {
 public:
  World(PhysicsWorld kind, std::weak_ptr<Scene> scene, Vector2 gravity);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  PhysicsWorld Kind() const { return _kind; }
  bool BelongsTo(const Scene* scene) const;
  bool SceneGone() const;

  // Removal from a destructor must not sync: the owner may be half torn down.
  enum class SyncAfter { Yes, No };
  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body, SyncAfter sync = SyncAfter::Yes);
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider, SyncAfter sync = SyncAfter::Yes);
  void Add(Joint2D& joint);
  void Remove(Joint2D& joint, SyncAfter sync = SyncAfter::Yes);

  // Brings Box2D up to date with the components and transforms; nothing while locked.
  void Sync();
  // One fixed step: sync, step, write poses back, break joints, queue contacts.
  void Step(float dt);
  // Joint breaks, then contacts, to the components; they may change the world freely.
  void DeliverCallbacks();
  void QueryPoint(Vector2 point, std::vector<std::shared_ptr<Collider2D>>& out);
  void SetGravity(Vector2 gravity);
  // Applies a changed body setting (retypes wait for an unlocked world).
  void ApplySettings(BodyRecord& record);
  // The components still registered here, for moving them to another world.
  std::vector<std::shared_ptr<Component>> DetachAll();
  float LastStep() const { return _lastDt; }

 private:
  void CollectDead();
  void CreateBody(BodyRecord& r);
  void DestroyBody(BodyRecord& r);
  void DestroyFixtures(ColliderRecord& c);
  void DestroyJoint(JointRecord& j);
  void SyncBody(BodyRecord& r);
  void SyncCollider(ColliderRecord& c);
  void SyncJoint(JointRecord& j);
  void UpdateMass(BodyRecord& r);
  BodyRecord* ResolveBody(ColliderRecord& c);
  BodyRecord* StaticBodyFor(GameObject& object);
  BodyRecord* RecordOf(const std::shared_ptr<Rigidbody2D>& body);
  void ApplyMoves();
  void WriteBack();
  void BreakJoints(float dt);
  void GatherTouches();

  PhysicsWorld _kind;
  std::weak_ptr<Scene> _scene;
  b2World _world;
  b2Body* _ground = nullptr;
  std::vector<std::unique_ptr<BodyRecord>> _bodies;
  std::vector<std::unique_ptr<ColliderRecord>> _colliders;
  std::vector<std::unique_ptr<JointRecord>> _joints;
  std::unordered_map<const GameObject*, BodyRecord*> _statics;
  std::vector<std::shared_ptr<Joint2D>> _broken;
  struct Moved {
    BodyRecord* record;
    std::shared_ptr<GameObject> owner;
    int depth;
    std::uint64_t versionBefore;  // before this write-back moved it or any parent
  };
  std::vector<Moved> _moved;  // kept from step to step, so a step allocates nothing for it
  bool _attachmentsDirty = false;
  bool _hasDead = false;
  float _lastDt = Time::kFixedDeltaTime;
  ContactTracker _contacts;
};

}  // namespace engine::physics_detail

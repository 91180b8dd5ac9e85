/*
 * Holds the settings of the 2D colliders and passes their changes on to the physics world.
 * Enabling and disabling attach and detach the collider, and _record links it to its physics data;
 * it can be null, so each use checks it first. Shape setters store the value and mark the record
 * dirty, while LocalShape builds the outline afresh from the current settings. Bounds needs no
 * record, but OverlapPoint does.
 */
#include "engine/physics/collider_2d.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/detail/shapes.hpp"
#include "engine/physics/detail/system.hpp"
#include "engine/physics/detail/world.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine {

// The registrations are static members, which gives them access to the private fields. Derived
// colliders name Collider2D as their base and list only their own fields.
const ComponentRegistration<Collider2D> Collider2D::kRegistration("Collider2D",
                                                                  {Field("Offset", &Collider2D::_offset),
                                                                   Field("IsTrigger", &Collider2D::_isTrigger)});
const ComponentRegistration<BoxCollider2D, Collider2D> BoxCollider2D::kRegistration("BoxCollider2D",
                                                                                    {Field("Size",
                                                                                           &BoxCollider2D::_size)});
const ComponentRegistration<CircleCollider2D, Collider2D> CircleCollider2D::kRegistration(
    "CircleCollider2D", {Field("Radius", &CircleCollider2D::_radius)});
const ComponentRegistration<PolygonCollider2D, Collider2D> PolygonCollider2D::kRegistration(
    "PolygonCollider2D", {Field("Points", &PolygonCollider2D::_points)});
const ComponentRegistration<EdgeCollider2D, Collider2D> EdgeCollider2D::kRegistration(
    "EdgeCollider2D", {Field("Points", &EdgeCollider2D::_points)});

Collider2D::~Collider2D() { physics_detail::Forget(*this); }

void Collider2D::OnEnable() { physics_detail::Attach(*this); }
void Collider2D::OnDisable() { physics_detail::Detach(*this); }

void Collider2D::ShapeChanged() {
  // Only marks the change, so several setters in a row do not each cause a rebuild.
  if (_record) _record->dirty = true;
}

void Collider2D::SetOffset(Vector2 offset) {
  _offset = offset;
  ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
  _isTrigger = trigger;
  // The flag goes straight to the existing fixtures, without marking the shape dirty.
  if (_record)
    for (auto* f : _record->fixtures) f->SetSensor(trigger);
}

engine::Bounds Collider2D::Bounds() const {
  auto t = transform();
  return physics_detail::ShapeBounds(LocalShape(), physics_detail::Affine2::OfTransform(*t), t->Position().z);
}

std::shared_ptr<Rigidbody2D> Collider2D::AttachedRigidbody() const {
  if (_record) {
    // The record's body decides when there is one. A body without a Rigidbody2D means a static
    // collider, hence null.
    auto* body = _record->body;
    if (!body || !body->rigidbody) return nullptr;
    return std::static_pointer_cast<Rigidbody2D>(body->rigidbody->shared_from_this());
  }
  auto owner = OwnerOrNull();
  if (!owner || owner->IsDestroyed()) return nullptr;
  // Without a record, the search starts at the collider's own object and climbs. Disabled bodies
  // are skipped, so an enabled one on a parent can still be found.
  for (auto o = owner; o; o = o->ParentObject())
    for (const auto& rb : o->GetComponents<Rigidbody2D>())
      if (rb->Enabled()) return rb;
  return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  if (!_record) return false;
  // Brings pending changes into the world before the test. The record is checked again afterwards,
  // as it may not outlast the sync.
  _record->world->Sync();
  if (!_record) return false;
  // One collider can have several fixtures, for example a concave polygon cut into triangles; a
  // hit in one is enough.
  for (auto* f : _record->fixtures)
    if (f->TestPoint({worldPoint.x, worldPoint.y})) return true;
  return false;
}

void BoxCollider2D::SetSize(Vector2 size) {
  _size = size;
  ShapeChanged();
}

ColliderShape BoxCollider2D::LocalShape() const {
  const Vector2 h = _size * 0.5f, o = Offset();
  // Corners run counter-clockwise from the bottom left. Size (2, 1) with offset (1, 0) gives (0,
  // -0.5), (2, -0.5), (2, 0.5), (0, 0.5).
  return {ColliderShape::Kind::Polygon,
          {o + Vector2{-h.x, -h.y}, o + Vector2{h.x, -h.y}, o + h, o + Vector2{-h.x, h.y}},
          {},
          0};
}

void CircleCollider2D::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

ColliderShape CircleCollider2D::LocalShape() const { return {ColliderShape::Kind::Circle, {}, Offset(), _radius}; }

namespace {
// Works on a copy: adding the offset to the stored points would make it pile up with each call.
std::vector<Vector2> Offsetted(const std::vector<Vector2>& points, Vector2 offset) {
  std::vector<Vector2> out;
  out.reserve(points.size());
  for (const auto& p : points) out.push_back(p + offset);
  return out;
}
}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  _points = std::move(points);
  ShapeChanged();
}

ColliderShape PolygonCollider2D::LocalShape() const {
  return {ColliderShape::Kind::Polygon, Offsetted(_points, Offset()), {}, 0};
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
  _points = std::move(points);
  ShapeChanged();
}

ColliderShape EdgeCollider2D::LocalShape() const {
  // A chain keeps its ends apart, whereas a polygon's last point joins its first.
  return {ColliderShape::Kind::Chain, Offsetted(_points, Offset()), {}, 0};
}

}  // namespace engine

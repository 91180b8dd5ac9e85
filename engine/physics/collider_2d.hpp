#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"

namespace engine {

class Rigidbody2D;

namespace physics_detail {
struct ColliderRecord;
struct Access;
}  // namespace physics_detail

// The outline of a collider in its object's local space (offset applied).
struct ColliderShape {
  enum class Kind { Polygon, Circle, Chain };
  Kind kind = Kind::Polygon;
  std::vector<Vector2> points;  // polygon corners in order, or the chain's points
  Vector2 center;               // circle
  float radius = 0.0f;          // circle
};

// A collider belongs to the nearest body on its object or its parents; without one it is
// static and follows its transform. Disabling the component removes it from the world.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  Vector2 Offset() const { return _offset; }
  void SetOffset(Vector2 offset);
  // Triggers report overlaps (OnTrigger*2D) and never push.
  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);

  // World-space box around the collider, right even before the world has seen it.
  engine::Bounds Bounds() const;
  // The body it moves with, or null for a static collider.
  std::shared_ptr<Rigidbody2D> AttachedRigidbody() const;
  bool OverlapPoint(Vector2 worldPoint) const;

  virtual ColliderShape LocalShape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // A shape setting changed: the world rebuilds the collider at its next look.
  void ShapeChanged();

 private:
  friend struct physics_detail::Access;
  Vector2 _offset;
  bool _isTrigger = false;
  physics_detail::ColliderRecord* _record = nullptr;
  static const ComponentRegistration<Collider2D> kRegistration;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 Size() const { return _size; }
  void SetSize(Vector2 size);
  ColliderShape LocalShape() const override;

 private:
  Vector2 _size{1, 1};
  static const ComponentRegistration<BoxCollider2D, Collider2D> kRegistration;
};

class CircleCollider2D : public Collider2D {
 public:
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  ColliderShape LocalShape() const override;

 private:
  float _radius = 0.5f;
  static const ComponentRegistration<CircleCollider2D, Collider2D> kRegistration;
};

// Any simple outline, convex or not; a concave one is cut into triangles.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& Points() const { return _points; }
  void SetPoints(std::vector<Vector2> points);
  ColliderShape LocalShape() const override;

 private:
  std::vector<Vector2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  static const ComponentRegistration<PolygonCollider2D, Collider2D> kRegistration;
};

// An open line of segments (ground, walls); it has no inside, so no point overlaps it.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& Points() const { return _points; }
  void SetPoints(std::vector<Vector2> points);
  ColliderShape LocalShape() const override;

 private:
  std::vector<Vector2> _points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
  static const ComponentRegistration<EdgeCollider2D, Collider2D> kRegistration;
};

}  // namespace engine

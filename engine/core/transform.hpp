#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

// Position, rotation and scale of a scene object, and its place in the hierarchy.
// Every accessor throws MissingReferenceError once the object is destroyed.
class Transform : public Component {
 public:
  Vector3 LocalPosition() const;
  void SetLocalPosition(Vector3 p);
  Vector3 Position() const;
  void SetPosition(Vector3 p);
  Quaternion LocalRotation() const;
  void SetLocalRotation(const Quaternion& q);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 LocalEulerAngles() const { return LocalRotation().EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 LocalScale() const;
  void SetLocalScale(Vector3 s);
  Vector3 LossyScale() const;

  void Translate(Vector3 delta) { SetPosition(Position() + delta); }
  void Rotate(Vector3 eulerDegrees) { SetLocalRotation(LocalRotation() * Quaternion::Euler(eulerDegrees)); }
  void RotateAround(Vector3 point, Vector3 axis, float degrees);

  const Matrix4x4& LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().InverseAffine(); }
  Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint(p); }
  Vector3 Right() const { return Rotation() * Vector3{1, 0, 0}; }
  Vector3 Up() const { return Rotation() * Vector3{0, 1, 0}; }

  std::shared_ptr<Transform> Parent() const;
  // worldPositionStays keeps the world pose; otherwise the local values stay.
  void SetParent(const std::shared_ptr<Transform>& parent, bool worldPositionStays = true);
  int ChildCount() const;
  std::shared_ptr<Transform> GetChild(int index) const;
  const std::vector<std::shared_ptr<GameObject>>& Children() const;
  // A child path such as "Body/Head"; inactive objects included.
  std::shared_ptr<Transform> Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;
  std::shared_ptr<Transform> Root() const;

  // Grows whenever the world pose changes; physics uses it to keep bodies in step.
  std::uint64_t WorldVersion() const { return _worldVersion; }
  // Grows whenever any object gets a new parent; physics uses it to know that a moved
  // collider still belongs to the body it found for it.
  static std::uint64_t HierarchyVersion();

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class SceneBuilder;
  friend class Instantiator;
  void MarkWorldDirty();
  void Attach(const std::shared_ptr<Transform>& parent, int index);
  void Detach();

  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale{1, 1, 1};
  std::weak_ptr<Transform> _parent;
  std::vector<std::shared_ptr<GameObject>> _children;
  mutable Matrix4x4 _world;
  mutable bool _worldDirty = true;
  std::uint64_t _worldVersion = 1;
};

}  // namespace engine

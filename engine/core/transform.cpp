/*
 * Keeps the tree of transforms and works out world poses from local ones. Local position, rotation
 * and scale are what is stored; the world matrix is a cache, rebuilt from the parent chain when
 * asked for. The pose setters therefore end in MarkWorldDirty, which reaches down to the
 * descendants. A parent shares ownership of its child objects, while a child points back weakly.
 * SetParent ties it together: it reads the world pose, detaches, attaches, recomputes the local
 * values and then refreshes the lifecycle.
 */
#include "engine/core/transform.hpp"

#include <algorithm>

#include "engine/core/detail/lifecycle.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace engine {
namespace {

// One counter for all transforms. A move to a new parent raises it in both Detach and Attach, so
// compare it for change and don't count moves with it.
std::uint64_t hierarchyVersion = 0;

}  // namespace

Vector3 Transform::LocalPosition() const {
  ThrowIfDestroyed();
  return _localPosition;
}

void Transform::SetLocalPosition(Vector3 p) {
  ThrowIfDestroyed();
  _localPosition = p;
  MarkWorldDirty();
}

Vector3 Transform::Position() const {
  // Elements 12 to 14 hold the translation, as the matrix is stored column by column.
  const auto& m = LocalToWorldMatrix();
  return {m.m[12], m.m[13], m.m[14]};
}

void Transform::SetPosition(Vector3 p) {
  ThrowIfDestroyed();
  if (auto parent = _parent.lock())
    _localPosition = parent->InverseTransformPoint(p);
  else
    _localPosition = p;
  MarkWorldDirty();
}

Quaternion Transform::LocalRotation() const {
  ThrowIfDestroyed();
  return _localRotation;
}

void Transform::SetLocalRotation(const Quaternion& q) {
  ThrowIfDestroyed();
  _localRotation = q;
  MarkWorldDirty();
}

Quaternion Transform::Rotation() const {
  ThrowIfDestroyed();
  Quaternion q = _localRotation;
  // Each ancestor's rotation goes on the left, because it acts after those below it.
  for (auto p = _parent.lock(); p; p = p->_parent.lock()) q = p->_localRotation * q;
  return q;
}

void Transform::SetRotation(const Quaternion& q) {
  ThrowIfDestroyed();
  // Solves parent * local = q for the local rotation.
  if (auto parent = _parent.lock())
    _localRotation = parent->Rotation().Inverse() * q;
  else
    _localRotation = q;
  MarkWorldDirty();
}

Vector3 Transform::LocalScale() const {
  ThrowIfDestroyed();
  return _localScale;
}

void Transform::SetLocalScale(Vector3 s) {
  ThrowIfDestroyed();
  _localScale = s;
  MarkWorldDirty();
}

Vector3 Transform::LossyScale() const {
  ThrowIfDestroyed();
  Vector3 s = _localScale;
  // A product per axis that ignores rotation: a local scale of 3 under a parent of 2 gives 6.
  for (auto p = _parent.lock(); p; p = p->_parent.lock()) s = Vector3::Scale(p->_localScale, s);
  return s;
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  const Quaternion q = Quaternion::AngleAxis(degrees, axis);
  // Turns the offset from the point, then adds the point back: around (1,0,0), an object at
  // (3,0,0) has its offset (2,0,0) turned.
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}

// Rebuilds the cache only when dirty, recursing upwards so that stale ancestors are rebuilt first.
// The reference is to the cache itself, so a later rebuild changes what it shows.
const Matrix4x4& Transform::LocalToWorldMatrix() const {
  ThrowIfDestroyed();
  if (_worldDirty) {
    const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (auto parent = _parent.lock())
      _world = parent->LocalToWorldMatrix() * local;
    else
      _world = local;
    _worldDirty = false;
  }
  return _world;
}

// Goes through the whole subtree even where it is already dirty, since the version must grow on
// every change for those who compare it.
void Transform::MarkWorldDirty() {
  ++_worldVersion;
  _worldDirty = true;
  for (const auto& child : _children) {
    if (child->_transform) child->_transform->MarkWorldDirty();
  }
}

std::shared_ptr<Transform> Transform::Parent() const {
  ThrowIfDestroyed();
  return _parent.lock();
}

std::uint64_t Transform::HierarchyVersion() { return hierarchyVersion; }

// Unlinks from the parent or from the scene's roots, leaving neither link set. `self` keeps the
// object alive once the sibling list lets go of it. The caller must mark the pose dirty.
void Transform::Detach() {
  ++hierarchyVersion;
  auto self = gameObject();
  if (auto parent = _parent.lock()) {
    auto& siblings = parent->_children;
    std::erase_if(siblings, [&](const auto& c) { return c.get() == self.get(); });
  } else if (auto scene = self->_scene.lock()) {
    scene->RemoveRoot(*self);
  }
  _parent.reset();
  self->_scene.reset();
}

void Transform::Attach(const std::shared_ptr<Transform>& parent, int index) {
  parent->ThrowIfDestroyed();  // a dead tree takes no new children
  auto self = gameObject();
  _parent = parent;
  ++hierarchyVersion;
  auto& siblings = parent->_children;
  // A negative or too large index appends, so -1 means last.
  if (index < 0 || index > static_cast<int>(siblings.size()))
    siblings.push_back(self);
  else
    siblings.insert(siblings.begin() + index, self);
}

void Transform::SetParent(const std::shared_ptr<Transform>& parent, bool worldPositionStays) {
  ThrowIfDestroyed();
  if (parent) parent->ThrowIfDestroyed();  // before leaving the current parent
  // Moving under itself or a descendant would close a loop, and the walks up the parents would
  // never end.
  if (parent.get() == this || (parent && parent->IsChildOf(*this))) return;
  if (parent == _parent.lock()) return;
  auto self = gameObject();
  // The pose and the scene must be read before Detach, which cuts the links they are found
  // through.
  const Vector3 worldPos = Position();
  const Quaternion worldRot = Rotation();
  const Vector3 worldScale = LossyScale();
  std::shared_ptr<Scene> scene = Root()->gameObject()->GetScene();
  Detach();
  if (parent) {
    Attach(parent, -1);
  } else if (scene) {
    scene->AddRoot(self);
  }
  if (worldPositionStays) {
    if (parent) {
      _localPosition = parent->InverseTransformPoint(worldPos);
      _localRotation = parent->Rotation().Inverse() * worldRot;
      const Vector3 ps = parent->LossyScale();
      // A parent scale of 0 can't be divided out, so the world value is kept. Otherwise world 6
      // under parent 2 gives local 3.
      auto div = [](float a, float b) { return b != 0 ? a / b : a; };
      _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    } else {
      _localPosition = worldPos;
      _localRotation = worldRot;
      _localScale = worldScale;
    }
  }
  MarkWorldDirty();
  Lifecycle::Refresh(*self);
}

int Transform::ChildCount() const {
  ThrowIfDestroyed();
  return static_cast<int>(_children.size());
}

std::shared_ptr<Transform> Transform::GetChild(int index) const {
  ThrowIfDestroyed();
  if (index < 0 || index >= static_cast<int>(_children.size()))
    throw std::out_of_range("Transform child out of bounds");
  return _children[index]->_transform;
}

const std::vector<std::shared_ptr<GameObject>>& Transform::Children() const {
  ThrowIfDestroyed();
  return _children;
}

std::shared_ptr<Transform> Transform::Find(std::string_view path) const {
  ThrowIfDestroyed();
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& child : _children) {
    if (child->Name() != head) continue;
    if (slash == std::string_view::npos) return child->_transform;
    // A dead end doesn't stop the search: a later sibling of the same name may still hold the rest
    // of the path.
    if (auto found = child->_transform->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  auto self = gameObject();
  if (auto parent = _parent.lock()) {
    const auto& s = parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), self) - s.begin());
  }
  if (auto scene = self->GetScene()) return scene->RootIndex(*self);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto self = gameObject();
  auto parent = _parent.lock();
  if (!parent) {
    if (auto scene = self->GetScene()) {
      scene->RemoveRoot(*self);
      scene->AddRoot(self, index);
      self->_scene = scene;
    }
    return;
  }
  auto& s = parent->_children;
  std::erase(s, self);
  // The index counts places after removal: moving A to 1 in [A, B, C] leaves [B, C], then gives
  // [B, A, C]. Unlike in Attach, a negative index means first.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, self);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (auto p = _parent.lock(); p; p = p->_parent.lock())
    if (p.get() == &ancestor) return true;
  return false;
}

std::shared_ptr<Transform> Transform::Root() const {
  auto self = std::static_pointer_cast<const Transform>(shared_from_this());
  std::shared_ptr<Transform> t = std::const_pointer_cast<Transform>(self);
  while (auto p = t->_parent.lock()) t = p;
  return t;
}

}  // namespace engine

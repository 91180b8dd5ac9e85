#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/async/cancellation.hpp"
#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class Scene;

// A scene object: a name, an engine tag, a layer, an active flag, a transform and components.
// Owned through shared_ptr by its parent (or its scene); other holders keep weak Refs.
class GameObject : public Object {
 public:
  // A new active object at the root of the active scene; its components come with AddComponent.
  static std::shared_ptr<GameObject> Create(std::string name);
  static std::shared_ptr<GameObject> Create(std::string name, const std::shared_ptr<Transform>& parent);

  const std::string& Name() const { return _name; }
  void SetName(std::string name);
  std::string ObjectName() const override { return _name; }
  // Names from the scene root joined by "/".
  std::string Path() const;

  const std::string& Tag() const { return _tag; }
  // Throws std::invalid_argument ("Tag: X is not defined.") for a tag outside the project list.
  void SetTag(const std::string& tag);
  bool CompareTag(std::string_view tag) const;
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  std::shared_ptr<Transform> transform() const;
  std::shared_ptr<Scene> GetScene() const;
  CancellationToken GetCancellationTokenOnDestroy() const { return _destroySource.Token(); }

  // Components in the order they were added; the transform comes first.
  const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

  template <class T, class... Args>
  std::shared_ptr<T> AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    AttachComponent(c);
    return c;
  }
  void AttachComponent(const std::shared_ptr<Component>& component);

  // T may be a component class or an interface that components implement.
  template <class T>
  std::shared_ptr<T> GetComponent() const {
    ThrowIfDestroyed();
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) return std::shared_ptr<T>(c, t);
    return nullptr;
  }
  template <class T>
  std::vector<std::shared_ptr<T>> GetComponents() const {
    ThrowIfDestroyed();
    std::vector<std::shared_ptr<T>> out;
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(c, t);
    return out;
  }
  // Self first, then descendants depth first.
  template <class T>
  std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const {
    std::shared_ptr<T> found;
    VisitSubtree(includeInactive, [&](const GameObject& o) {
      if (!found) found = o.GetComponent<T>();
      return !found;
    });
    return found;
  }
  template <class T>
  std::vector<std::shared_ptr<T>> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<std::shared_ptr<T>> out;
    VisitSubtree(includeInactive, [&](const GameObject& o) {
      for (auto& c : o.GetComponents<T>()) out.push_back(std::move(c));
      return true;
    });
    return out;
  }
  // Self first, then each parent up to the root.
  template <class T>
  std::shared_ptr<T> GetComponentInParent() const {
    for (auto o = SharedSelf(); o; o = o->ParentObject())
      if (auto c = o->GetComponent<T>()) return c;
    return nullptr;
  }
  // The component whose registered type name is `typeName`, or null.
  std::shared_ptr<Component> GetComponent(std::string_view typeName) const;

  std::shared_ptr<GameObject> ParentObject() const;
  std::shared_ptr<GameObject> SharedSelf() const;

  // Visits this object and its descendants depth first, in child order; the visitor returns
  // false to stop. Inactive subtrees are skipped unless includeInactive.
  void VisitSubtree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

  // The first active object with this name, or with this path ("Canvas/Options"; a leading
  // "/" anchors at a root), in every loaded scene.
  static std::shared_ptr<GameObject> Find(std::string_view nameOrPath);
  // Active objects with the engine tag; throws like SetTag for an undefined tag.
  static std::vector<std::shared_ptr<GameObject>> FindGameObjectsWithTag(const std::string& tag);
  static std::shared_ptr<GameObject> FindWithTag(const std::string& tag);
  // Every loaded object (inactive ones too) in every loaded scene, depth first.
  static void ForEachLoaded(const std::function<void(GameObject&)>& visit);
  template <class T>
  static std::vector<std::shared_ptr<T>> FindObjectsOfType(bool includeInactive = false) {
    std::vector<std::shared_ptr<T>> out;
    ForEachLoaded([&](GameObject& o) {
      if (!includeInactive && !o.ActiveInHierarchy()) return;
      for (auto& c : o.GetComponents<T>()) {
        if (includeInactive || c->Enabled()) out.push_back(std::move(c));
      }
    });
    return out;
  }
  template <class T>
  static std::shared_ptr<T> FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

  // True for templates (prefabs) and objects under construction: they live in no scene and
  // get no callbacks.
  bool IsTemplate() const { return _template; }

  // A template from assets/prefabs/ ("prefabs/Balloon"), read once and cached; null (and a
  // logged error) when the file is missing or bad.
  static std::shared_ptr<GameObject> LoadAsset(std::string_view path);
  static void ClearAssetCache();

 private:
  friend class Transform;
  friend class Component;
  friend class Lifecycle;
  friend class SceneBuilder;
  friend class Scene;
  friend class SceneManager;
  friend class Instantiator;

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _template = false;
  bool _pendingDestroy = false;
  std::shared_ptr<Transform> _transform;
  std::vector<std::shared_ptr<Component>> _components;
  std::weak_ptr<Scene> _scene;  // set on roots only
  std::size_t _rootSlot = 0;    // where a root sits in its scene's root list
  CancellationTokenSource _destroySource;

  static std::shared_ptr<GameObject> MakeDetached(std::string name);
};

template <class T>
std::shared_ptr<T> Component::GetComponent() const {
  return gameObject()->GetComponent<T>();
}

// Deferred to the end of the frame; a second call does nothing.
void Destroy(const std::shared_ptr<Object>& object);
template <class T>
void Destroy(const Ref<T>& object) {
  if (auto o = object.Lock()) Destroy(std::static_pointer_cast<Object>(o));
}
// Keeps a root object (and its subtree) alive across scene loads.
void DontDestroyOnLoad(const std::shared_ptr<GameObject>& object);

// Deep copy with new instance ids; references inside the copied tree point into the copy.
// The copy is named "<name>(Clone)" and its components are created and enabled in the call.
std::shared_ptr<GameObject> Instantiate(const std::shared_ptr<GameObject>& original,
                                        const std::shared_ptr<Transform>& parent = nullptr,
                                        bool worldPositionStays = false);
std::shared_ptr<GameObject> Instantiate(const std::shared_ptr<GameObject>& original, Vector3 position,
                                        const Quaternion& rotation, const std::shared_ptr<Transform>& parent = nullptr);
template <class T>
std::shared_ptr<T> Instantiate(const std::shared_ptr<T>& componentOfOriginal,
                               const std::shared_ptr<Transform>& parent =
                                   nullptr) requires(std::is_base_of_v<Component, T> && !std::is_same_v<T, Component>) {
  auto copy = Instantiate(componentOfOriginal->gameObject(), parent, false);
  return copy->template GetComponent<T>();
}

}  // namespace engine

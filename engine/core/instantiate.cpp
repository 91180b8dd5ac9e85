/*
 * Copies object trees and loads the template files they can be copied from. A copy takes two
 * passes that share a remap table: the first builds the objects with empty components and records
 * which original became which copy, the second fills in field values through the finished table.
 * The new tree stays marked as a template until its fields, parent and pose are set, and it is
 * activated after that. Loaded templates are cached by path, failed loads included.
 */
#include <unordered_map>

#include "engine/core/detail/lifecycle.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/project.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_builder.hpp"
#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"

namespace engine {

class Instantiator {
 public:
  // First pass: the object tree and empty components, remembering what copies what.
  static std::shared_ptr<GameObject> CopyTree(const GameObject& original, RemapTable& table,
                                              std::vector<std::pair<Component*, const Component*>>& pairs) {
    auto copy = GameObject::MakeDetached(original._name);
    copy->_tag = original._tag;
    copy->_layer = original._layer;
    copy->_activeSelf = original._activeSelf;
    copy->_template = true;  // inert until the whole tree is ready
    auto& t = *copy->_transform;
    const auto& ot = *original._transform;
    t._localPosition = ot._localPosition;
    t._localRotation = ot._localRotation;
    t._localScale = ot._localScale;
    t.MarkWorldDirty();
    // Keyed by the original's address, for the object and its transform alike, so the field pass
    // can turn a reference to either one into its copy.
    table.map[&original] = copy;
    table.map[original._transform.get()] = copy->_transform;
    for (const auto& c : original._components) {
      // The new object already has a transform, filled in above; creating one here would give it a
      // second.
      if (c.get() == original._transform.get()) continue;
      const Component& component = *c;
      const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(component)));
      if (!type || !type->create) {
        Log::Error("Instantiate: component " + c->TypeName() + " on '" + original._name + "' cannot be copied");
        // A component whose type has no registered creator is left out of the table and of pairs,
        // while the rest of the tree is still copied.
        continue;
      }
      auto cc = type->create();
      cc->BindOwner(copy);
      cc->_enabled = c->_enabled;
      copy->_components.push_back(cc);
      table.map[c.get()] = cc;
      pairs.emplace_back(cc.get(), c.get());
    }
    for (const auto& child : original._transform->_children) {
      auto childCopy = CopyTree(*child, table, pairs);
      childCopy->_transform->Attach(copy->_transform, -1);
    }
    return copy;
  }

  static std::shared_ptr<GameObject> Run(const std::shared_ptr<GameObject>& original,
                                         const std::shared_ptr<Transform>& parent, bool worldPositionStays,
                                         const Vector3* position, const Quaternion* rotation) {
    if (!original) throw std::invalid_argument("Instantiate: the object to copy is null");
    original->ThrowIfDestroyed();
    RemapTable table;
    std::vector<std::pair<Component*, const Component*>> pairs;
    auto copy = CopyTree(*original, table, pairs);
    // Second pass: field values, with references into the copied tree pointing into the copy.
    for (auto [cc, oc] : pairs) {
      // Needs no null check: the first pass put a component in pairs only after finding its type
      // here.
      const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(*oc)));
      // Has to wait for the whole tree, since a field on the root may refer to a component on its
      // last child, which must already be in the table.
      for (const FieldInfo* f : ComponentRegistry::AllFields(*type)) f->copy(*cc, *oc, table);
    }
    // Only the root is renamed, so copying a copy of 'Orc' gives 'Orc(Clone)(Clone)'.
    copy->SetName(original->_name + "(Clone)");
    const Vector3 worldPos = original->_transform->Position();
    const Quaternion worldRot = original->_transform->Rotation();
    if (parent) {
      copy->_transform->Attach(parent, -1);
    } else {
      auto scene = SceneManager::GetActiveScene();
      if (!scene) scene = SceneManager::CreateEmptyScene("Untitled");
      scene->AddRoot(copy);
    }
    // An explicit pose wins over worldPositionStays. Position and rotation arrive together or not
    // at all, so testing one pointer covers both.
    if (position) {
      copy->_transform->SetPosition(*position);
      copy->_transform->SetRotation(*rotation);
    } else if (parent && worldPositionStays) {
      copy->_transform->SetPosition(worldPos);
      copy->_transform->SetRotation(worldRot);
    }
    // The mark must go before activation, and both come after the parent and pose are set, so
    // nothing started by activation sees a half-built copy.
    SceneBuilder::ClearTemplate(*copy);
    Lifecycle::Activate(*copy);
    if (Trace::Enabled()) Trace::Emit("object_created", {{"object", copy->Path()}, {"id", copy->GetInstanceID()}});
    return copy;
  }
};

std::shared_ptr<GameObject> Instantiate(const std::shared_ptr<GameObject>& original,
                                        const std::shared_ptr<Transform>& parent, bool worldPositionStays) {
  return Instantiator::Run(original, parent, worldPositionStays, nullptr, nullptr);
}

std::shared_ptr<GameObject> Instantiate(const std::shared_ptr<GameObject>& original, Vector3 position,
                                        const Quaternion& rotation, const std::shared_ptr<Transform>& parent) {
  return Instantiator::Run(original, parent, /*worldPositionStays=*/false, &position, &rotation);
}

namespace {
std::unordered_map<std::string, std::shared_ptr<GameObject>>& PrefabCache() {
  static std::unordered_map<std::string, std::shared_ptr<GameObject>> cache;
  return cache;
}
}  // namespace

std::shared_ptr<GameObject> GameObject::LoadAsset(std::string_view path) {
  auto& cache = PrefabCache();
  const std::string key(path);
  // A stored null is a hit too: a template that failed to load is not read again until the cache
  // is cleared.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  cache[key] = nullptr;  // a template that refers to itself finds nothing instead of recursing
  std::shared_ptr<GameObject> prefab;
  try {
    auto roots = SceneBuilder::ReadFile(AssetPaths::ResolveAsset(AssetKind::Template, key), key + ".json");
    if (roots.size() == 1)
      prefab = roots.front();
    else
      Log::Error("Template " + key + ".json must hold exactly one object");
  } catch (const std::exception& e) {
    Log::Error(std::string("Template load failed: ") + e.what());
  }
  cache[key] = prefab;
  return prefab;
}

// Drops the cache's own references only. A template held elsewhere lives on, and the next load of
// its path builds a separate object.
void GameObject::ClearAssetCache() { PrefabCache().clear(); }

}  // namespace engine

/*
 * Finds objects by name, inactive ones included, and tests a collider's box against the main
 * camera's view. With a parent name the lookup first walks the subtree of the object that Find
 * returns, then falls back to a scan of the loaded objects.
 */
#include "src/core/util/unity_helper.hpp"

#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"

namespace {

std::shared_ptr<engine::GameObject> FindInSubtree(const engine::GameObject& root, std::string_view name) {
  std::shared_ptr<engine::GameObject> found;
  root.VisitSubtree(true, [&](const engine::GameObject& o) {
    if (o.Name() == name) found = o.SharedSelf();
    // False after the first match ends the walk, so a later object of the same name cannot replace
    // it.
    return !found;
  });
  return found;
}

bool IsAtOrBelow(const engine::GameObject& object, const engine::GameObject& ancestor) {
  const auto transform = object.transform();
  const auto top = ancestor.transform();
  return transform == top || transform->IsChildOf(*top);
}

}  // namespace

std::shared_ptr<engine::GameObject> UnityHelper::FindInActiveObjectByName(std::string_view name,
                                                                          std::optional<std::string_view> parentName) {
  if (parentName) {
    if (const auto parent = engine::GameObject::Find(*parentName))
      if (auto found = FindInSubtree(*parent, name)) return found;
  }
  std::shared_ptr<engine::GameObject> found;
  std::optional<std::shared_ptr<engine::GameObject>> parent;  // looked up once, at the first name match
  engine::GameObject::ForEachLoaded([&](engine::GameObject& o) {
    // The callback returns nothing and so cannot end the scan; once there is a match, the
    // remaining objects are skipped here.
    if (found || o.Name() != name) return;
    if (!parentName) {
      found = o.SharedSelf();
      return;
    }
    // The outer optional tells "not looked up yet" from "looked up and null", so a missing parent
    // costs one search, not one per match. The call passes no parent name, so it recurses one
    // level at most.
    if (!parent) parent = FindInActiveObjectByName(*parentName);
    if (*parent && IsAtOrBelow(o, **parent)) found = o.SharedSelf();
  });
  return found;
}

bool UnityHelper::IsTargetVisible(const std::shared_ptr<engine::GameObject>& go) {
  const auto camera = engine::Camera::Main();
  const auto collider = go ? go->GetComponent<engine::Collider2D>() : nullptr;
  if (!camera || !collider) return false;
  return engine::TestPlanesAABB(camera->CalculateFrustumPlanes(), collider->Bounds());
}

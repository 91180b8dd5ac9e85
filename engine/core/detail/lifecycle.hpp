#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_CORE
#error "engine/core/detail/ is private to engine_core: include its public headers (engine/core/*.hpp)"
#endif
#include <memory>

namespace engine {

class Component;
class GameObject;

// Delivers the lifecycle callbacks and keeps the lists the frame loop walks.
class Lifecycle {
 public:
  // The object became active in the hierarchy (or entered a scene active): created and enabled
  // for every component, depth first.
  static void Activate(GameObject& object);
  static void Deactivate(GameObject& object);
  // Recomputes active-in-hierarchy below `object` after its flag or parent changed.
  static void Refresh(GameObject& object);
  static void EnabledChanged(Component& component);
  static void ComponentAdded(GameObject& object, Component& component);

  // Frame steps.
  static void RunStarts();
  static void RunFixedUpdate();
  static void RunUpdate();
  static void RunLateUpdate();
  static void RunPendingDestroys();

  static void RequestDestroy(const std::shared_ptr<GameObject>& object);
  static void RequestDestroy(const std::shared_ptr<Component>& component);
  // Destroys at once: disabled and destroyed callbacks, tokens, detach.
  static void DestroyNow(GameObject& object);
  static void Reset();

 private:
  static void DestroyComponentNow(Component& component);
  static void Schedule(Component& component);
  static void AwakeAndEnable(Component& component);
  static void SetActiveTree(GameObject& object, bool active);
  static void MarkDestroyedTree(GameObject& object);
  template <class F>
  static void RunPhase(F&& call);
};

}  // namespace engine

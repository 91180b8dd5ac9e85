#pragma once
#include "engine/core/listeners.hpp"
#include "src/core/spawners/objects_dispatcher.hpp"

class TouchInfo;

// Spawns a copy where a tap on its own object began, at the spawner's own depth.
class OnTouchObjectsDispatcher : public ObjectsDispatcher {
 public:
  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription _touchHandler;
};

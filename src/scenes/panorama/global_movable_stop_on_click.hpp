#pragma once
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"

class GlobalMovementAndZoom;
class TouchInfo;

// Moves with the world, and holds the world still while a finger rests on its object.
class GlobalMovableStopOnClick : public engine::Component {
 public:
  bool IsOn = true;
  // Move the parent's transform instead of this object's own.
  bool UseParent = false;
  // Translate in world space instead of the transform's own space.
  bool SpaceWorld = false;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Ref<GlobalMovementAndZoom> _world;
  engine::Subscription _touchHandler;
};

#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"

class TouchInfo;

// The idle timer: with nobody touching the scene, one of its hiding places wakes up, first 2 s
// after the start and then every MaxIdleInSec; any touch event starts the count again.
class Scene3TimedEvents : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> MainObjects;
  int MaxIdleInSec = 20;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  double _timer = 2.0;
  engine::Subscription _touchHandler;
};

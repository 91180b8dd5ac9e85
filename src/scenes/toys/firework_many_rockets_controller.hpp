#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "src/scenes/toys/firework_rocket_controller.hpp"

class TouchInfo;

// A launcher: its first tap sends every rocket up at once; then it is spent.
class FireworkManyRocketsController : public engine::Component {
 public:
  void TouchInspector_OnTouch(TouchInfo& touchInfo);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<engine::Ref<FireworkRocketController>> _rockets;
  bool _wasClicked = false;
  engine::Subscription _onTouch;
};

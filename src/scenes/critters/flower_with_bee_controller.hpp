#pragma once
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "src/core/movement/random_movement.hpp"

class TouchInfo;

// A flower that lets its bee out when tapped; the bee then wanders by itself.
class FlowerWithBeeController : public engine::Component {
 public:
  engine::Ref<RandomMovement> Bee;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void TouchInspector_OnTouch(TouchInfo& touchInfo);

 private:
  engine::Subscription _onTouch;
};

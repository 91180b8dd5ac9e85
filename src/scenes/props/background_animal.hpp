#pragma once
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"

class TouchInfo;

// A figure of the background that, when tapped, runs its one IBehaviour, or one of several
// picked at random.
class BackgroundAnimal : public engine::Component {
 public:
  bool BehavioursRandomPlay = true;

  void OnEnable() override;
  void OnDisable() override;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);
  virtual void OnClick(TouchInfo& touch);

 private:
  engine::Subscription _onTouch;
};

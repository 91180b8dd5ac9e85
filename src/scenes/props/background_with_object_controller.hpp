#pragma once
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/transform.hpp"
#include "src/scenes/props/gradient_controller.hpp"

class TouchInfo;

// A background picture over the scene: it grows out of nothing with its gradient, and a tap
// on it alone (nothing else under the finger) takes it away.
class BackgroundWithObjectController : public engine::Component {
 public:
  bool DestroyOnClick = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);
  void Show();
  void Destroy();

 private:
  engine::Ref<GradientController> _gradientController;
  engine::Ref<engine::Transform> _container;
  engine::Subscription _onTouch;
};

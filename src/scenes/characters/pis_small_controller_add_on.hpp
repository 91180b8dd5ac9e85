#pragma once
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "src/scenes/characters/missing_reference_warning.hpp"

class PigSmallController;
class TouchInfo;

// Keeps the small pig beside it from ever running off (it only lies and eats), and answers a
// tap on it with its name and grunt but no farmyard clip.
class PisSmallControllerAddOn : public engine::Component {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void TouchInspector_OnTouch(TouchInfo& touchInfo);

 private:
  engine::Ref<PigSmallController> _pigSmallController;
  engine::Subscription _onTouch;
  MissingReferenceWarning _missing;
};

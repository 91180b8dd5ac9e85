#pragma once
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "src/scenes/characters/missing_reference_warning.hpp"

class DogController;
class TouchInfo;

// The dog house passes a tap on itself to its dog, which barks and may come out to run.
class DogInDoghouseController : public engine::Component {
 public:
  engine::Ref<DogController> Dog;

  void OnEnable() override;
  void OnDisable() override;
  void TouchInspector_OnTouch(TouchInfo& touchInfo);

 private:
  engine::Subscription _onTouch;
  MissingReferenceWarning _missing;
};

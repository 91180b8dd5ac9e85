#pragma once
#include "engine/core/component.hpp"
#include "engine/core/listeners.hpp"
#include "src/core/entities/entity_interfaces.hpp"
#include "src/scenes/characters/missing_reference_warning.hpp"

class PigBigController;
class PigSmallController;
class TouchInfo;

// Two pigs in the mud: a tap on the big pig alone wakes it; a tap on the mud, the small one.
class PigInMudController : public engine::Component, public IEntityWithMainSound {
 public:
  engine::Ref<PigSmallController> PigSmall;
  engine::Ref<PigBigController> PigBig;

  engine::Task<> PlayMainSound() override;
  void OnEnable() override;
  void OnDisable() override;
  void TouchInspector_OnTouch(TouchInfo& touchInfo);

 private:
  engine::Subscription _onTouch;
  MissingReferenceWarning _missing;
};

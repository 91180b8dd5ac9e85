#pragma once
#include "engine/core/component.hpp"
#include "src/core/spawners/objects_dispatcher.hpp"

// Sends a new chick in from beyond the right edge DelayToShowInSec after the last one is gone.
class SmallChickDispatcher : public engine::Component {
 public:
  float DelayToShowInSec = 10;

  void Start() override;
  void Update() override;

 private:
  engine::Task<> Step();

  engine::Ref<ObjectsDispatcher> _objectsDispatcher;
  float _screenWidth = 0;
  float _timer = 0;
};

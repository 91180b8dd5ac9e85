#pragma once
#include <string>

#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

// Holds another component of its object off for a moment after the scene starts.
class MainControllerTemporaryDisable : public engine::Component {
 public:
  std::string ControllerType;  // the registered type name of the component to hold off
  int DisableForMSec = 1000;

  void Start() override;

 private:
  engine::Task<> HoldOff();

  engine::Ref<engine::Component> _mainController;
};

#pragma once
#include <string>

#include "engine/core/component.hpp"

// Binds the Button of its object to an operation of the RateUsManager above it, by name as
// scene files give it: "ShowPanelYes", "ShowPanelSorry" with Argument "Slow", "BackButton" ...
class RateUsButton : public engine::Component {
 public:
  std::string Operation;
  std::string Argument;

  void Start() override;
};

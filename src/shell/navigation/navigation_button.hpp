#pragma once
#include <string>

#include "engine/core/component.hpp"

// Binds the Button of its object to an operation of GameManager, by name as scene files give
// it: Operation "LoadScene" with Argument "GameSceneFarm", "OpenQuitPanel" ... A click acts
// through the GameManager of the scene being shown, so a button kept across a scene change
// never reaches one that died with its scene.
class NavigationButton : public engine::Component {
 public:
  std::string Operation;
  std::string Argument;

  void Start() override;
};

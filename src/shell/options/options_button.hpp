#pragma once
#include <string>

#include "engine/core/component.hpp"

// Binds the Button of its object to an operation of the options page, by name as scene files
// give it: "ShowPanelLanguage" or "HidePanelLanguage". A click acts through the OptionsManager
// of the active object named "OptionsManager".
class OptionsButton : public engine::Component {
 public:
  std::string Operation;

  void Start() override;
};

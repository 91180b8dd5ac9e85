#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

// Puts the current language's button first in the chooser each time it is shown, the others
// after it in the languages' order, and the child "_spacer" last; the chooser's scroll view
// (on the parent) goes back to its start.
class LanguagePanelExtension : public engine::Component {
 public:
  void OnEnable() override;

 private:
  // The marks met so far, each once.
  std::vector<engine::Ref<engine::Transform>> _marks;
};

#pragma once
#include "engine/core/component.hpp"

// Shows the children of its object (the voice-over controls) only while the current language
// has spoken voice clips.
class HideIfNoVoicover : public engine::Component {
 public:
  void Update() override;
};

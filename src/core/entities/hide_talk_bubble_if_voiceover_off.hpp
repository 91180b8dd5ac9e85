#pragma once
#include "engine/core/component.hpp"

// Keeps a speech bubble hidden while voice-over is off: a bubble that is shown switches
// itself off again at once.
class HideTalkBubbleIfVoiceoverOff : public engine::Component {
 public:
  void OnEnable() override;
};

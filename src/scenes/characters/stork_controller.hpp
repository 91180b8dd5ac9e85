#pragma once
#include "src/scenes/characters/voiced_talker_controller.hpp"

// The stork: one long clatter.
class StorkController : public VoicedTalkerController {
 public:
  StorkController() : VoicedTalkerController(/*talkMs=*/2300, CallsAfterName::Yes) {}
};

#pragma once
#include "src/scenes/characters/voiced_talker_controller.hpp"

// The big cow: one long moo.
class CowController : public VoicedTalkerController {
 public:
  CowController() : VoicedTalkerController(/*talkMs=*/1600, CallsAfterName::Yes) {}
};

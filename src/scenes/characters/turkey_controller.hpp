#pragma once
#include "src/scenes/characters/voiced_talker_controller.hpp"

// The turkey: one gobble.
class TurkeyController : public VoicedTalkerController {
 public:
  TurkeyController() : VoicedTalkerController(/*talkMs=*/1500, CallsAfterName::No) {}
};

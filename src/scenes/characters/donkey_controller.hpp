#pragma once
#include "src/scenes/characters/silent_talker_controller.hpp"

// The donkey: a silent "Talking" while its tap sequence plays the bray.
class DonkeyController : public SilentTalkerController {
 public:
  DonkeyController() : SilentTalkerController(/*talkMs=*/1600) {}
};

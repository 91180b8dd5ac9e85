#pragma once
#include "src/scenes/characters/silent_talker_controller.hpp"

// A sheep: a silent "Talking" while its tap sequence plays the baa.
class SheepController : public SilentTalkerController {
 public:
  SheepController() : SilentTalkerController(/*talkMs=*/1500) {}
};

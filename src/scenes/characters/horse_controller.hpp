#pragma once
#include "src/scenes/characters/silent_talker_controller.hpp"

// The horse: a silent "Talking" while its tap sequence plays the neigh.
class HorseController : public SilentTalkerController {
 public:
  HorseController() : SilentTalkerController(/*talkMs=*/1400) {}
};

#pragma once
#include <string>

#include "engine/core/game_object.hpp"

// One slot of the scenery strip.
class ObjectWithPosition {
 public:
  std::string Name;  // the template's object name
  float MinimalDistance = 0;
  float MaxYTranslation = 0;
  float InitialPositionY = 0;
  float InitialPositionZ = 0;
  // Place on the strip in world units; 0 is the camera centre at start.
  float Position = 0;
  int Index = 0;                              // of the template in the spawner's list
  engine::Ref<engine::GameObject> Dispached;  // the live copy, null when none
};

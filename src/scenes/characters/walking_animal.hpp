#pragma once
#include "src/scenes/characters/main_animal.hpp"

// The same as a main animal, under the name some scenes give theirs.
class WalkingAnimal : public MainAnimal {};

#pragma once
#include "src/scenes/props/anim_and_sound_on_tap.hpp"

// A tree that swings in the wind when tapped.
class TreeSwingingController : public AnimAndSoundOnTap {};

#pragma once
#include "src/scenes/props/anim_and_sound_on_tap.hpp"

// A bush that rustles and shakes when tapped.
class BushController : public AnimAndSoundOnTap {};

#pragma once
#include "src/scenes/props/anim_and_sound_on_tap.hpp"

// Skis that hop and swish when tapped.
class SkiController : public AnimAndSoundOnTap {};

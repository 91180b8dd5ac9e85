#pragma once
#include "src/core/behaviours/behaviour_trigger.hpp"

// A tap trigger of the behaviour kit under its scene name.
class BoxController : public BehaviourTrigger {};

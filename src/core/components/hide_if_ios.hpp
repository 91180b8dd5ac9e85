#pragma once
#include "engine/core/component.hpp"

// Marks an object that the iOS build leaves out; no behaviour on this platform.
class HideIfIos : public engine::Component {};

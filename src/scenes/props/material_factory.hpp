#pragma once
#include "engine/core/component.hpp"

// A marker the scenes carry; it does nothing by itself.
class MaterialFactory : public engine::Component {};

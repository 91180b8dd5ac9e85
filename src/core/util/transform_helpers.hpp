#pragma once
#include <memory>

#include "engine/core/transform.hpp"

enum class IncludeChilds { No, Yes };

// Switching the drawing of an object, and optionally of everything below it, on and off.
class TransformHelpers {
 public:
  // The object's own renderer, and with IncludeChilds::Yes every renderer on it and below it,
  // inactive children included. Throws std::invalid_argument for a null transform.
  static void SetEnabled(const std::shared_ptr<engine::Transform>& transform, bool enabled,
                         IncludeChilds includeChilds);
};

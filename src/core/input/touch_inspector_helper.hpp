#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"

// Narrows hit lists (transform instance ids) to objects with a tag. Results are new lists.
class TouchInspectorHelper {
 public:
  // In the order of the tagged objects, each id once.
  static std::vector<std::int32_t> WithTaggableTag(const std::vector<std::int32_t>& source, const std::string& tag);
  // By the engine's own object tag; an undefined tag gives an empty list.
  static std::vector<std::int32_t> WithUnityTag(const std::vector<std::int32_t>& source, const std::string& tag);
  static bool HasTaggableTag(const engine::GameObject& object, const std::string& tag);
};

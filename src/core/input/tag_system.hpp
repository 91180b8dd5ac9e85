#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"

class Taggable;

// The game's own multi-tag registry, kept for the whole process. Readers skip destroyed
// objects; a list sheds them when it would otherwise grow.
class TagSystem {
 public:
  static std::map<std::string, std::vector<engine::Ref<engine::GameObject>>>& AllTaggedGameObjects();

  static void AddGameobjectTags(const Taggable& taggable);
  // Every live object under every tag that begins with `tagToFind`, tag by tag in ascending
  // order of the tag text; nothing at all when none matches.
  static std::optional<std::vector<std::shared_ptr<engine::GameObject>>> FindObjectsWithTag(
      const std::string& tagToFind);
};

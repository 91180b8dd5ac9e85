#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/game_object.hpp"

// Scene lookups and a visibility test that the engine lacks in the needed form.
class UnityHelper {
 public:
  // The object named `name`, active or not, optionally lying under (or being) an object named
  // `parentName`; null when there is none. The active object of the parent's name is searched
  // first, then every loaded object in the engine's order.
  static std::shared_ptr<engine::GameObject> FindInActiveObjectByName(
      std::string_view name, std::optional<std::string_view> parentName = std::nullopt);

  // Whether the box around the object's 2D collider lies at least partly inside the main
  // camera's view. False without a main camera or without a collider on the object.
  static bool IsTargetVisible(const std::shared_ptr<engine::GameObject>& go);
};

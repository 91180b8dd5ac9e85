/*
 * Builds the text that names a component and its object, and logs warnings with it; the object's
 * path is used while there is an owner, the plain object name otherwise.
 */
#include "src/core/util/scene_data.hpp"

#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"

std::string SceneData::Describe(const engine::Component& component) {
  const auto owner = component.OwnerOrNull();
  return component.TypeName() + " on '" + (owner ? owner->Path() : component.ObjectName()) + "'";
}

void SceneData::Warn(const engine::Component& component, std::string_view problem) {
  engine::Log::Warning(Describe(component) + ": " + std::string(problem));
}

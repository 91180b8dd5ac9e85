/*
 * Files an object's tags with TagSystem on Awake and registers the component type with its Tags
 * field.
 */
#include "src/core/input/taggable.hpp"

#include "engine/core/registry.hpp"
#include "src/core/input/tag_system.hpp"

// Tags is read once here, so later changes to it do not reach TagSystem.
void Taggable::Awake() { TagSystem::AddGameobjectTags(*this); }

namespace {
const engine::ComponentRegistration<Taggable> registration("Taggable", {engine::Field("Tags", &Taggable::Tags)});
}

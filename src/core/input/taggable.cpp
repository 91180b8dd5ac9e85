#include "src/core/input/taggable.hpp"

#include "engine/core/registry.hpp"
#include "src/core/input/tag_system.hpp"

void Taggable::Awake() { TagSystem::AddGameobjectTags(*this); }

namespace {
const engine::ComponentRegistration<Taggable> reg("Taggable", {engine::Field("Tags", &Taggable::Tags)});
}

/*
 * Checks each object that enters the trigger against the configured tags and destroys it on a
 * match, logging its name first.
 */
#include "src/core/spawners/bound_destroyer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/collider_2d.hpp"
#include "src/core/input/touch_inspector_helper.hpp"

void BoundDestroyer::OnTriggerEnter2D(engine::Collider2D& other) {
  const auto object = other.gameObject();
  for (const auto& tag : TagsToDestroy) {
    // The tag test is left to TouchInspectorHelper; an object with none of the tags passes through
    // untouched, as does everything when the list is empty.
    if (!TouchInspectorHelper::HasTaggableTag(*object, tag)) continue;
    engine::Log::Info("Destroy " + object->Name());
    engine::Destroy(object);
  }
}

namespace {
const engine::ComponentRegistration<BoundDestroyer> registration("BoundDestroyer",
                                                                 {engine::Field("TagsToDestroy",
                                                                                &BoundDestroyer::TagsToDestroy)});
}  // namespace

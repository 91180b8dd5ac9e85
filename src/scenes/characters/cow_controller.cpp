/*
 * Registers the cow component, adding no fields of its own.
 */
#include "src/scenes/characters/cow_controller.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<CowController, EntityBaseP5> registration("CowController");
}  // namespace

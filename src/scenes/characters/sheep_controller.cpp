/*
 * Registers the sheep by name; its behaviour comes from SilentTalkerController.
 */
#include "src/scenes/characters/sheep_controller.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<SheepController, EntityBaseP5> registration("SheepController");
}  // namespace

/*
 * Registers the stork by name; its behaviour comes from VoicedTalkerController.
 */
#include "src/scenes/characters/stork_controller.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<StorkController, EntityBaseP5> registration("StorkController");
}  // namespace

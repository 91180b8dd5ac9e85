/*
 * Registers the turkey by name; its behaviour comes from VoicedTalkerController.
 */
#include "src/scenes/characters/turkey_controller.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<TurkeyController, EntityBaseP5> registration("TurkeyController");
}  // namespace

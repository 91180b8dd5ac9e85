/*
 * Registers the donkey component, adding no fields of its own.
 */
#include "src/scenes/characters/donkey_controller.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<DonkeyController, EntityBaseP5> registration("DonkeyController");
}  // namespace

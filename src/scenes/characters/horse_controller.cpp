/*
 * Registers the horse component, adding no fields of its own.
 */
#include "src/scenes/characters/horse_controller.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<HorseController, EntityBaseP5> registration("HorseController");
}  // namespace

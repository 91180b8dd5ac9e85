/*
 * Registers the bush; its tap handling is inherited from AnimAndSoundOnTap.
 */
#include "src/scenes/props/bush_controller.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<BushController> registration("BushController");
}  // namespace

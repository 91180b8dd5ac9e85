/*
 * Registers the tree by name; its tap behaviour comes from AnimAndSoundOnTap.
 */
#include "src/scenes/props/tree_swinging_controller.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<TreeSwingingController> registration("TreeSwingingController");
}  // namespace

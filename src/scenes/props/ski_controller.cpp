/*
 * Registers the skis by name; their tap behaviour comes from AnimAndSoundOnTap.
 */
#include "src/scenes/props/ski_controller.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<SkiController> registration("SkiController");
}  // namespace

/*
 * Registers BoxController by name; what it does comes from BehaviourTrigger.
 */
#include "src/core/behaviours/box_controller.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<BoxController> registration("BoxController");
}  // namespace

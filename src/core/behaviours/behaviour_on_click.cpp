/*
 * Registers BehaviourOnClick by name, with no fields listed for it.
 */
#include "src/core/behaviours/behaviour_on_click.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<BehaviourOnClick> registration("BehaviourOnClick");
}  // namespace

/*
 * Registers the empty marker component under its own name.
 */
#include "src/scenes/props/material_factory.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<MaterialFactory> registration("MaterialFactory");
}  // namespace

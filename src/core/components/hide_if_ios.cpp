/*
 * Registers the marker component by name, with no fields listed.
 */
#include "src/core/components/hide_if_ios.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<HideIfIos> registration("HideIfIos");
}  // namespace

/*
 * Registers the pumpkin patch by name, with its Pumpkin reference as the one field scene data can
 * fill in.
 */
#include "src/scenes/garden/pumpkins_controller.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<PumpkinsController> registration("PumpkinsController",
                                                                     {engine::Field("Pumpkin",
                                                                                    &PumpkinsController::Pumpkin)});
}  // namespace

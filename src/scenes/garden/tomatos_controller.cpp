/*
 * Makes the tomato patch known to the component registry and binds its Tomato field, the name its
 * warning also uses.
 */
#include "src/scenes/garden/tomatos_controller.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<TomatosController> registration("TomatosController",
                                                                    {engine::Field("Tomato",
                                                                                   &TomatosController::Tomato)});
}  // namespace

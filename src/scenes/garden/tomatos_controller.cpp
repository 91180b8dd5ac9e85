#include "src/scenes/garden/tomatos_controller.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<TomatosController> reg("TomatosController",
                                                           {engine::Field("Tomato", &TomatosController::Tomato)});
}  // namespace

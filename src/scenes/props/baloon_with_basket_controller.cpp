/*
 * Registers the balloon with its Strength; the drift itself comes from DriftUpController.
 */
#include "src/scenes/props/baloon_with_basket_controller.hpp"

#include "engine/core/registry.hpp"

namespace {
const engine::ComponentRegistration<BaloonWithBasketController> registration(
    "BaloonWithBasketController", {engine::Field("Strength", &BaloonWithBasketController::Strength)});
}  // namespace

/*
 * Forwards the demo turn to the watermelon once Held has found it alive; without one the turn ends
 * at once.
 */
#include "src/scenes/garden/watermelons_controller.hpp"

#include "engine/core/registry.hpp"

engine::Task<> WatermelonsController::PlayForMovie() {
  if (Held()) return Watermelon->PlayForMovie();
  return engine::CompletedTask();
}

namespace {
const engine::ComponentRegistration<WatermelonsController> registration(
    "WatermelonsController", {engine::Field("Watermelon", &WatermelonsController::Watermelon)});
}  // namespace

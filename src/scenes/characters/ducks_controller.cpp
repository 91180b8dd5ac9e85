/*
 * Hands one walking speed to the ducks it finds when it starts.
 */
#include "src/scenes/characters/ducks_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "src/scenes/characters/duck_small_controller.hpp"

void DucksController::Start() {
  // Positive is leftward; ducks added later are not set walking here.
  for (const auto& duck : gameObject()->GetComponentsInChildren<DuckSmallController>()) duck->Walk(0.5f);
}

namespace {
const engine::ComponentRegistration<DucksController> registration("DucksController");
}  // namespace

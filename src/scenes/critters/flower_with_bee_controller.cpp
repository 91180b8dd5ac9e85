/*
 * Puts the bee away at the start and activates it when a touch counts as a mere click on this
 * flower. Nothing here deactivates it again, so later taps leave it out.
 */
#include "src/scenes/critters/flower_with_bee_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"

void FlowerWithBeeController::Start() {
  // The reference may yield nothing, so it is locked and tested at each use instead of being kept.
  if (const auto bee = Bee.Lock())
    bee->gameObject()->SetActive(false);
  else
    SceneData::Warn(*this, "no Bee to let out");
}

void FlowerWithBeeController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &FlowerWithBeeController::TouchInspector_OnTouch);
}

void FlowerWithBeeController::OnDisable() { _onTouch.Reset(); }

void FlowerWithBeeController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (!touchInfo.WasOnlyClicked(*transform())) return;
  if (const auto bee = Bee.Lock()) bee->gameObject()->SetActive(true);
}

namespace {
const engine::ComponentRegistration<FlowerWithBeeController> registration(
    "FlowerWithBeeController", {engine::Field("Bee", &FlowerWithBeeController::Bee)});
}  // namespace

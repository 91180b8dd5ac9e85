/*
 * Launches every rocket below this object on the first click on it. Start gathers the rockets, and
 * the touch handler, subscribed while enabled, sends them off.
 */
#include "src/scenes/toys/firework_many_rockets_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"

void FireworkManyRocketsController::Start() {
  for (const auto& rocket : gameObject()->GetComponentsInChildren<FireworkRocketController>())
    _rockets.emplace_back(rocket);
}

void FireworkManyRocketsController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &FireworkManyRocketsController::TouchInspector_OnTouch);
}

void FireworkManyRocketsController::OnDisable() { _onTouch.Reset(); }

void FireworkManyRocketsController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (_wasClicked || !touchInfo.WasOnlyClicked(*transform())) return;
  // Nothing here resets the flag, so the battery fires once.
  _wasClicked = true;
  // Rockets destroyed since Start are skipped, and the others start together, as no flight is
  // awaited.
  for (const auto& rocket : _rockets)
    if (const auto live = rocket.Lock()) live->Fly().Forget();
}

namespace {
const engine::ComponentRegistration<FireworkManyRocketsController> registration("FireworkManyRocketsController");
}  // namespace

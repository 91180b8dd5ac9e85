/*
 * Keeps a light's sprite in step with LightsOn. Touches arrive through a subscription held only
 * while the component is enabled, and Switch picks the opposite state. Both directions end in
 * SetLights, which updates the flag, the sound and the sprite together.
 */
#include "src/scenes/vehicles/car_light_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"

void CarLightController::Start() {
  _spriteRenderer = GetComponent<engine::SpriteRenderer>();
  // Applies the state set in the scene directly, not through SetLights, so that no click sounds at
  // the start.
  if (const auto renderer = _spriteRenderer.Lock()) renderer->SetEnabled(LightsOn);
}

void CarLightController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &CarLightController::TouchInspector_OnTouch);
}

void CarLightController::OnDisable() { _onTouch.Reset(); }

void CarLightController::SetLights(bool on) {
  // The flag changes even when there is no renderer, so Switch still alternates.
  LightsOn = on;
  _soundManager.PlayOnce(TurnOnSound, gameObject()->GetCancellationTokenOnDestroy(), 1.0f).Forget();
  if (const auto renderer = _spriteRenderer.Lock()) renderer->SetEnabled(on);
}

void CarLightController::TurnOnLights() { SetLights(true); }

void CarLightController::TurnOffLights() { SetLights(false); }

void CarLightController::Switch() {
  if (LightsOn)
    TurnOffLights();
  else
    TurnOnLights();
}

void CarLightController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.WasOnlyClicked(*transform())) Switch();
}

namespace {
const engine::ComponentRegistration<CarLightController> registration(
    "CarLightController", {
                              engine::Field("LightsOn", &CarLightController::LightsOn),
                              engine::Field("TurnOnSound", &CarLightController::TurnOnSound),
                          });
}  // namespace

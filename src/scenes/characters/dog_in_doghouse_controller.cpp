/*
 * Listens for taps while enabled and starts the referenced dog's reaction when one lands on this
 * object, without waiting for it to end.
 */
#include "src/scenes/characters/dog_in_doghouse_controller.hpp"

#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/scenes/characters/dog_controller.hpp"

void DogInDoghouseController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &DogInDoghouseController::TouchInspector_OnTouch);
}

// Pairs with OnEnable, so a disabled dog house no longer answers.
void DogInDoghouseController::OnDisable() { _onTouch.Reset(); }

void DogInDoghouseController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (!touchInfo.WasOnlyClicked(*transform())) return;
  if (const auto dog = Dog.Lock()) {
    // The same arguments as the base tap sequence, so the dog reacts as if it had been tapped
    // itself.
    dog->RunAnimationTalkFirst(/*playBackgroundMusic=*/true, /*playMainSound=*/false).Forget();
  } else {
    _missing.Warn(*this, "Dog");
  }
}

namespace {
const engine::ComponentRegistration<DogInDoghouseController> registration(
    "DogInDoghouseController", {engine::Field("Dog", &DogInDoghouseController::Dog)});
}  // namespace

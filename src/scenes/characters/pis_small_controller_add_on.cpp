/*
 * Trims the action list of the pig on the same object once, in Start, and from then on answers
 * clicks by running that pig's animation without background music. The touch subscription lasts
 * from OnEnable to OnDisable.
 */
#include "src/scenes/characters/pis_small_controller_add_on.hpp"

#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/scenes/characters/pig_small_controller.hpp"

void PisSmallControllerAddOn::Start() {
  _pigSmallController = GetComponent<PigSmallController>();
  const auto pig = _pigSmallController.Lock();
  // The pig must have started first (it comes before the add-on on the object).
  if (!pig || pig->Actions.size() < 2) {
    _missing.Warn(*this, "started PigSmallController before it");
    return;
  }
  // Entries 0 and 1 are Lay and Eat, and Run is dropped; reordering
  // PigSmallController::MakeActions would change what stays here.
  pig->Actions = {pig->Actions[0], pig->Actions[1]};
}

void PisSmallControllerAddOn::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &PisSmallControllerAddOn::TouchInspector_OnTouch);
}

void PisSmallControllerAddOn::OnDisable() { _onTouch.Reset(); }

void PisSmallControllerAddOn::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (!touchInfo.WasOnlyClicked(*transform())) return;
  if (const auto pig = _pigSmallController.Lock())
    pig->RunAnimation(/*playBackgroundMusic=*/false, /*playMainSound=*/true).Forget();
}

namespace {
const engine::ComponentRegistration<PisSmallControllerAddOn> registration("PisSmallControllerAddOn");
}  // namespace

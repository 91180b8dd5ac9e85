/*
 * Routes a finished tap to one of the two pigs it refers to. The subscription lasts from OnEnable
 * to OnDisable; the handler tests the big pig first, then this object's own transform for the
 * small one. Neither path waits for the animation it starts.
 */
#include "src/scenes/characters/pig_in_mud_controller.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/scenes/characters/pig_big_controller.hpp"
#include "src/scenes/characters/pig_small_controller.hpp"

namespace {

// A null component counts as not touched, so the handler can pass a pig that is gone.
bool Contains(const std::vector<std::int32_t>& ids, const engine::Component* c) {
  return c &&
         std::find(ids.begin(), ids.end(), static_cast<std::int32_t>(c->transform()->GetInstanceID())) != ids.end();
}

}  // namespace

void PigInMudController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &PigInMudController::TouchInspector_OnTouch);
}

void PigInMudController::OnDisable() { _onTouch.Reset(); }

engine::Task<> PigInMudController::PlayMainSound() {
  if (const auto big = PigBig.Lock()) return big->PlayMainSound();
  _missing.Warn(*this, "PigBig");
  return engine::CompletedTask();
}

void PigInMudController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  const auto big = PigBig.Lock();
  const auto small = PigSmall.Lock();
  // With only the big pig's id in this list the big pig answers; with both ids, or neither,
  // control falls through to the click test on this transform.
  const auto& started = touchInfo.StartInstancesIds;
  // A touch that began on both pigs goes to the small one, through the mud.
  if (touchInfo.Phase == engine::TouchPhase::Ended && !touchInfo.IsSwipe && Contains(started, big.get()) &&
      !Contains(started, small.get())) {
    big->RunAnimation(/*playBackgroundMusic=*/true, /*playMainSound=*/true).Forget();
    return;
  }
  if (!touchInfo.WasOnlyClicked(*transform())) return;
  if (small)
    small->RunAnimation(/*playBackgroundMusic=*/true, /*playMainSound=*/true).Forget();
  else
    _missing.Warn(*this, "PigSmall");
}

namespace {
const engine::ComponentRegistration<PigInMudController> registration(
    "PigInMudController",
    {engine::Field("PigSmall", &PigInMudController::PigSmall), engine::Field("PigBig", &PigInMudController::PigBig)});
}  // namespace

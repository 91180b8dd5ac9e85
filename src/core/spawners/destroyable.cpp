/*
 * Destroys its object on request or when a countdown runs out. Start remembers the full lifetime,
 * Update consumes it frame by frame, and a touch that starts on the object restores it.
 */
#include "src/core/spawners/destroyable.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/time/time.hpp"
#include "src/core/input/touch_inspector.hpp"

void Destroyable::OnEnable() {
  _touchHandler = TouchInspector::OnTouch.Subscribe(*this, &Destroyable::TouchInspector_OnTouch);
}

// Ends the subscription made in OnEnable, so a disabled object no longer renews its lifetime.
void Destroyable::OnDisable() { _touchHandler.Reset(); }

void Destroyable::Start() { _timeToDestroyInSecTemp = TimeToDestroyInSec; }

void Destroyable::Update() {
  if (TimeToDestroyInSec > 0) {
    _timerIsOn = true;
    TimeToDestroyInSec -= engine::Time::DeltaTime();
  } else if (_timerIsOn) {
    // The flag is set only while time was left, so a lifetime of 0 never gets here, and clearing
    // it makes the request once per countdown.
    _timerIsOn = false;
    Destroy().Forget();
  }
}

void Destroyable::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  // Touches are matched by the transform's instance id, not the game object's.
  const auto id = static_cast<std::int32_t>(transform()->GetInstanceID());
  if (std::ranges::find(touchInfo.StartInstancesIds, id) == touchInfo.StartInstancesIds.end()) return;
  TimeToDestroyInSec = _timeToDestroyInSecTemp;
}

engine::Task<> Destroyable::Destroy() {
  engine::Destroy(gameObject());
  return engine::CompletedTask();
}

namespace {
const engine::ComponentRegistration<Destroyable> registration("Destroyable",
                                                              {engine::Field("TimeToDestroyInSec",
                                                                             &Destroyable::TimeToDestroyInSec)});
}  // namespace

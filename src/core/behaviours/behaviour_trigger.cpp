/*
 * Start collects the behaviours, and a touch subscription held from OnEnable to OnDisable sets
 * them off together.
 */
#include "src/core/behaviours/behaviour_trigger.hpp"

#include "engine/async/when_all.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "src/core/behaviours/i_behaviour.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"

// The list is taken once, so a behaviour added to the object later is not run.
void BehaviourTrigger::Start() {
  std::vector<engine::Ref<engine::Component>> members;
  for (const auto& component : gameObject()->Components())
    if (dynamic_cast<IBehaviour*>(component.get())) members.emplace_back(component);
  _behaviours = std::move(members);
}

void BehaviourTrigger::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &BehaviourTrigger::TouchInspector_OnTouch);
}

void BehaviourTrigger::OnDisable() { _onTouch.Reset(); }

void BehaviourTrigger::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  // An unset list means Start has not run yet, which differs from an empty list, where a tap
  // simply has nothing to run.
  if (_behaviours && touchInfo.WasOnlyClicked(*transform())) RunAll().Forget();
}

engine::Task<> BehaviourTrigger::RunAll() {
  std::vector<engine::Task<>> runs;
  // The cast to a reference cannot fail, as Start kept only components that passed the same cast.
  for (const auto& member : *_behaviours)
    if (const auto component = member.Lock()) runs.push_back(dynamic_cast<IBehaviour&>(*component).Run());
  auto all = engine::WhenAll(std::move(runs));
  co_await all;
}

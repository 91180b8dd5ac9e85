/*
 * Turns a tap on the object into a run of the BehaviourAnimAndSound that Start looked up; an
 * object without one ignores its taps.
 */
#include "src/scenes/props/anim_and_sound_on_tap.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"

void AnimAndSoundOnTap::Start() { _clickAndSound = GetComponent<BehaviourAnimAndSound>(); }

void AnimAndSoundOnTap::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &AnimAndSoundOnTap::TouchInspector_OnTouch);
}

void AnimAndSoundOnTap::OnDisable() { _onTouch.Reset(); }

void AnimAndSoundOnTap::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.WasOnlyClicked(*transform()) && _clickAndSound) RunClickAndSound().Forget();
}

engine::Task<> AnimAndSoundOnTap::RunClickAndSound() {
  // Locked again inside the task, which ends quietly if the behaviour is no longer there.
  const auto behaviour = _clickAndSound.Lock();
  if (!behaviour) co_return;
  auto run = behaviour->Run();
  co_await run;
}

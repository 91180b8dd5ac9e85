/*
 * Subscribes to touches while enabled and plays Sound when a touch was only a click on its own
 * transform.
 */
#include "src/core/behaviours/play_sound_on_touch.hpp"

#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"

void PlaySoundOnTouch::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &PlaySoundOnTouch::TouchInspector_OnTouch);
}

void PlaySoundOnTouch::OnDisable() { _onTouch.Reset(); }

void PlaySoundOnTouch::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  // The playback is not awaited, so the handler returns at once and a further tap need not wait
  // for the clip to end.
  if (touchInfo.WasOnlyClicked(*transform()))
    _soundManager.PlayOnce(Sound, GetCancellationTokenOnDestroy(), 1.0f).Forget();
}

namespace {
const engine::ComponentRegistration<PlaySoundOnTouch> registration("PlaySoundOnTouch",
                                                                   {engine::Field("Sound", &PlaySoundOnTouch::Sound)});
}  // namespace

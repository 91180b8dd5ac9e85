#include "src/core/behaviours/play_sound_on_touch.hpp"

#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"

void PlaySoundOnTouch::OnEnable() {
  _onTouchId = TouchInspector::OnTouch.AddListener(engine::BindAlive(*this, &PlaySoundOnTouch::TouchInspector_OnTouch));
}

void PlaySoundOnTouch::OnDisable() { TouchInspector::OnTouch.RemoveListener(_onTouchId); }

void PlaySoundOnTouch::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.WasOnlyClicked(*transform()))
    _soundManager.PlayOnce(Sound, GetCancellationTokenOnDestroy(), 1.0f).Forget();
}

namespace {
const engine::ComponentRegistration<PlaySoundOnTouch> reg("PlaySoundOnTouch",
                                                          {engine::Field("Sound", &PlaySoundOnTouch::Sound)});
}  // namespace

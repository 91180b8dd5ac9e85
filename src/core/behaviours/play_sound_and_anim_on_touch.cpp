/*
 * A tap starts the AnimationName state and the clip, and the end of the clip brings in
 * NonAnimationName. Awake looks up the animator that both steps use, and taps arrive through a
 * subscription held while the component is enabled.
 */
#include "src/core/behaviours/play_sound_and_anim_on_touch.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"

void PlaySoundAndAnimOnTouch::Awake() { _animator = GetComponent<engine::Animator>(); }

void PlaySoundAndAnimOnTouch::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &PlaySoundAndAnimOnTouch::TouchInspector_OnTouch);
}

// Only new taps are cut off. A run already under way goes on, since it checks for destruction and
// not for being disabled.
void PlaySoundAndAnimOnTouch::OnDisable() { _onTouch.Reset(); }

void PlaySoundAndAnimOnTouch::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.WasOnlyClicked(*transform())) PlaySoundAndAnim().Forget();
}

engine::Task<> PlaySoundAndAnimOnTouch::PlaySoundAndAnim() {
  // Taken before the wait, so that the check after the clip need not ask a component that may be
  // gone.
  const auto destroyed = GetCancellationTokenOnDestroy();
  SceneData::Require(_animator, *this, "Animator")->Play(AnimationName);
  auto sound = _soundManager.PlayOnce(Sound, destroyed, 1.0f);
  co_await sound;
  if (destroyed.IsCancellationRequested()) co_return;
  // The animator is required anew because it can be destroyed on its own while the clip sounds,
  // even though this component still lives.
  SceneData::Require(_animator, *this, "Animator")->Play(NonAnimationName);
}

namespace {
using C = PlaySoundAndAnimOnTouch;
const engine::ComponentRegistration<C> registration("PlaySoundAndAnimOnTouch",
                                                    {
                                                        engine::Field("Sound", &C::Sound),
                                                        engine::Field("AnimationName", &C::AnimationName),
                                                        engine::Field("NonAnimationName", &C::NonAnimationName),
                                                    });
}  // namespace

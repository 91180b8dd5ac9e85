/*
 * Links touch events to an animal's tap sequence and gives derived animals shared helpers for
 * states and clips. The subscription lasts from OnEnable to OnDisable, so a disabled animal
 * ignores taps.
 */
#include "src/scenes/jungle/jungle_animal_base.hpp"

#include "engine/core/listeners.hpp"
#include "src/core/input/touch_inspector.hpp"

void JungleAnimalBase::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &JungleAnimalBase::TouchInspector_OnTouch);
}

void JungleAnimalBase::OnDisable() { _onTouch.Reset(); }

void JungleAnimalBase::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.WasOnlyClicked(*transform())) RunTapSequence().Forget();
}

void JungleAnimalBase::PlayState(const engine::Component& owner, const engine::Ref<engine::Animator>& animator,
                                 const std::string& state) {
  owner.gameObject();  // throws once the animal is gone
  // An animator that is missing, while the owner still exists, just skips the state.
  if (const auto playing = animator.Lock()) playing->Play(state);
}

engine::Task<> JungleAnimalBase::PlayClip(std::shared_ptr<engine::AudioClip> clip) {
  return _soundManager.PlayOnce(std::move(clip), gameObject()->GetCancellationTokenOnDestroy(), 1.0f);
}

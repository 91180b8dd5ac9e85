/*
 * Turns a tap on the object into one of the inherited tap sequences, with one action of its own as
 * the single entry of Actions. The touch subscription lasts from enable to disable. The chosen
 * sequence comes back to PlayAction through that entry, and _mainAnimRunning keeps two actions
 * from overlapping.
 */
#include "src/core/entities/demo_character_controller.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/async/uni_task_helper.hpp"
#include "src/core/input/touch_inspector.hpp"

// Until this runs Actions is empty, and a sequence goes through its sounds without an action. The
// bound entry holds a plain pointer to this object, so it must not be called after the object is
// gone.
void DemoCharacterController::Start() { Actions = {Bind(&DemoCharacterController::PlayAction)}; }

void DemoCharacterController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &DemoCharacterController::TouchInspector_OnTouch);
}

void DemoCharacterController::OnDisable() { _onTouch.Reset(); }

void DemoCharacterController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.WasOnlyClicked(*transform())) RunMainAnimation().Forget();
}

engine::Task<> DemoCharacterController::RunMainAnimation() {
  switch (TapSequence) {
    case DemoTapSequence::RunAnimation:
      return RunAnimation(PlayBackgroundClip, true);
    case DemoTapSequence::RunAnimationSoundFirst:
      return RunAnimationSoundFirst(PlayBackgroundClip, true);
    // This choice takes the return after the switch, which also covers a number outside the enum.
    case DemoTapSequence::RunAnimationTalkFirst:
      break;
  }
  return RunAnimationTalkFirst(PlayBackgroundClip, true);
}

engine::Task<> DemoCharacterController::PlayAction() {
  // A second sequence started during the hold gets a finished task here and goes on with its
  // sounds alone.
  if (_mainAnimRunning) co_return;
  _mainAnimRunning = true;
  const auto destroyed = gameObject()->GetCancellationTokenOnDestroy();
  // The clip is not waited for: ActionDurationMs alone sets the length of the action, so a longer
  // clip can play on after the return to "Main".
  _soundManager.PlayOnce(ActionSound, destroyed, 1.0f).Forget();
  if (auto animator = GetComponent<engine::Animator>()) animator->Play(ActionState);
  auto hold = UniTaskHelper::DelaySmart(ActionDurationMs, destroyed);
  co_await hold;
  // After a destruction the object is gone: this ends the action with MissingReferenceError.
  if (auto animator = gameObject()->GetComponent<engine::Animator>()) animator->Play("Main");
  _mainAnimRunning = false;
}

namespace {
const engine::ComponentRegistration<DemoCharacterController, EntityBaseP5> registration(
    "DemoCharacterController", {
                                   engine::Field("ActionSound", &DemoCharacterController::ActionSound),
                                   engine::Field("ActionState", &DemoCharacterController::ActionState),
                                   engine::Field("ActionDurationMs", &DemoCharacterController::ActionDurationMs),
                                   engine::Field("TapSequence", &DemoCharacterController::TapSequence),
                                   engine::Field("PlayBackgroundClip", &DemoCharacterController::PlayBackgroundClip),
                               });
}  // namespace

/*
 * Runs actions from lists of timed steps and ties them to taps. Start fills Actions from the
 * subclass, a tap starts the tap sequence, and RunAction uses _mainAnimRunning to keep a second
 * action out until the first is over. Perform chains whole actions for scripted scenes.
 */
#include "src/scenes/characters/farm_animal_base.hpp"

#include <optional>

#include "engine/async/scheduler.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "src/core/input/touch_inspector.hpp"

namespace {

engine::Task<> Delay(int ms) {
  auto delay = engine::DelayTimer(ms);
  co_await delay;
}

}  // namespace

void FarmAnimalBase::Start() {
  _animator = GetComponent<engine::Animator>();
  if (!_animator) engine::Log::Warning(gameObject()->Path() + ": no Animator, the animal will not move");
  // A subclass must fetch whatever its MakeActions reads before it calls this Start.
  Actions = MakeActions();
}

void FarmAnimalBase::OnEnable() {
  // Read only on enabling, so a later change counts from the next OnEnable.
  if (!HandlesOwnTaps) return;
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &FarmAnimalBase::TouchInspector_OnTouch);
}

void FarmAnimalBase::OnDisable() { _onTouch.Reset(); }

void FarmAnimalBase::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.WasOnlyClicked(*transform())) RunTapSequence().Forget();
}

void FarmAnimalBase::PlayState(const std::string& state) {
  gameObject();  // throws once the object is gone: its animator is not touched any more
  if (const auto animator = _animator.Lock()) animator->Play(state);
}

engine::Task<> FarmAnimalBase::RunAction(std::vector<ActionStep> steps, ClipWait clipWait, std::string restState) {
  if (_mainAnimRunning) co_return;
  _mainAnimRunning = true;
  // Holds one clip: with ClipWait::Yes, a later StartClip replaces the earlier one as the clip
  // waited for.
  std::optional<engine::Task<>> clip;
  for (const auto& step : steps) {
    switch (step.kind) {
      case ActionStep::Kind::StartClip: {
        auto playing = _soundManager.PlayOnce(step.clip, gameObject()->GetCancellationTokenOnDestroy(), 1.0f);
        if (clipWait == ClipWait::Yes)
          clip.emplace(std::move(playing));
        else
          std::move(playing).Forget();
        break;
      }
      case ActionStep::Kind::PlayState:
        PlayState(step.text);
        break;
      case ActionStep::Kind::Wait:
        if (step.ms > 0) {
          auto delay = engine::DelayTimer(step.ms);
          co_await delay;
        }
        break;
      case ActionStep::Kind::LogInfo:
        engine::Log::Info(step.text);
        break;
    }
  }
  gameObject();  // a destroyed animal is not put to rest
  Rest(restState);
  // The animal already rests here and only the flag is held. A 2000 ms clip started at 900 ms,
  // with rest at 2500 ms, clears it at 2900 ms.
  if (clip) co_await *clip;
  _mainAnimRunning = false;
}

engine::Task<> FarmAnimalBase::Perform(std::vector<Action> steps) {
  for (const auto& step : steps) {
    // An action that RunAction refuses ends at once, and the next step follows straight away.
    auto running = step();
    co_await running;
  }
}

EntityBaseP5::Action FarmAnimalBase::Pause(int ms) {
  // Copies ms, because the action runs after Pause has returned.
  return [ms] { return Delay(ms); };
}

EntityBaseP5::Action FarmAnimalBase::SayName() {
  // Captures this, so the action must not be called once the animal is gone.
  return [this] { return PlayTalkSound(); };
}

namespace {
const engine::ComponentRegistration<FarmAnimalBase, EntityBaseP5> registration(
    "FarmAnimalBase", {engine::Field("HandlesOwnTaps", &FarmAnimalBase::HandlesOwnTaps)});
}  // namespace

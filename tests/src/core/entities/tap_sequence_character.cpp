// A scene-data character for the tap sequence tests (tests/fixtures/entities/scenes).
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/async/uni_task_helper.hpp"
#include "src/core/entities/entity_base_p5.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"

namespace {

// Which tap sequence of the base a tap on the character runs.
enum class TapSequenceChoice { RunAnimation, RunAnimationTalkFirst, RunAnimationSoundFirst };

}  // namespace

template <>
struct engine::EnumNames<TapSequenceChoice> {
  static const std::vector<std::pair<std::string_view, TapSequenceChoice>>& Get() {
    static const std::vector<std::pair<std::string_view, TapSequenceChoice>> names{
        {"RunAnimation", TapSequenceChoice::RunAnimation},
        {"RunAnimationTalkFirst", TapSequenceChoice::RunAnimationTalkFirst},
        {"RunAnimationSoundFirst", TapSequenceChoice::RunAnimationSoundFirst}};
    return names;
  }
};

namespace {

// A tappable character made only of scene data, so that the base's tap sequences are shown
// apart from any real animal: one action (a clip and an animator state for a fixed time, then
// back to "Main") and the tap sequence chosen per object.
class TapSequenceCharacter : public EntityBaseP5 {
 public:
  std::shared_ptr<engine::AudioClip> ActionSound;
  std::string ActionState = "Talking";
  int ActionDurationMs = 1000;
  TapSequenceChoice TapSequence = TapSequenceChoice::RunAnimationTalkFirst;
  bool PlayBackgroundClip = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  engine::Task<> RunMainAnimation() override;

  void TouchInspector_OnTouch(TouchInfo& touchInfo);

 private:
  engine::Task<> PlayAction();

  engine::Subscription _onTouch;
};

void TapSequenceCharacter::Start() { Actions = {Bind(&TapSequenceCharacter::PlayAction)}; }

void TapSequenceCharacter::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &TapSequenceCharacter::TouchInspector_OnTouch);
}

void TapSequenceCharacter::OnDisable() { _onTouch.Reset(); }

void TapSequenceCharacter::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.WasOnlyClicked(*transform())) RunMainAnimation().Forget();
}

engine::Task<> TapSequenceCharacter::RunMainAnimation() {
  switch (TapSequence) {
    case TapSequenceChoice::RunAnimation:
      return RunAnimation(PlayBackgroundClip, true);
    case TapSequenceChoice::RunAnimationSoundFirst:
      return RunAnimationSoundFirst(PlayBackgroundClip, true);
    case TapSequenceChoice::RunAnimationTalkFirst:
      break;
  }
  return RunAnimationTalkFirst(PlayBackgroundClip, true);
}

engine::Task<> TapSequenceCharacter::PlayAction() {
  if (_mainAnimRunning) co_return;
  _mainAnimRunning = true;
  const auto destroyed = gameObject()->GetCancellationTokenOnDestroy();
  _soundManager.PlayOnce(ActionSound, destroyed, 1.0f).Forget();
  if (auto animator = GetComponent<engine::Animator>()) animator->Play(ActionState);
  auto hold = UniTaskHelper::DelaySmart(ActionDurationMs, destroyed);
  co_await hold;
  // After a destruction the object is gone: this ends the action with MissingReferenceError.
  if (auto animator = gameObject()->GetComponent<engine::Animator>()) animator->Play("Main");
  _mainAnimRunning = false;
}

const engine::ComponentRegistration<TapSequenceCharacter, EntityBaseP5> registration(
    "TapSequenceCharacter", {
                                engine::Field("ActionSound", &TapSequenceCharacter::ActionSound),
                                engine::Field("ActionState", &TapSequenceCharacter::ActionState),
                                engine::Field("ActionDurationMs", &TapSequenceCharacter::ActionDurationMs),
                                engine::Field("TapSequence", &TapSequenceCharacter::TapSequence),
                                engine::Field("PlayBackgroundClip", &TapSequenceCharacter::PlayBackgroundClip),
                            });
}  // namespace

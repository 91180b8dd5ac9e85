/*
 * Shows the next sprite of a list on each run, with a click sound alongside. Perform starts the
 * sprite change and the sound as two tasks and waits for both, so neither delay adds to the other.
 * _spriteNo carries the position from one run to the next.
 */
#include "src/core/behaviours/behaviour_change_sprite.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/async/when_all.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "src/core/util/scene_data.hpp"

void BehaviourChangeSprite::Awake() {
  // Falls back to the renderer on this object only when no target is set.
  if (!TargetGameObject.LockAny()) TargetGameObject = GetComponent<engine::SpriteRenderer>();
}

engine::Task<> BehaviourChangeSprite::Perform(engine::CancellationToken destroyed) {
  auto action = ChangeSprite(destroyed);
  auto sound = PlayClickSoundAfter(_soundManager, SoundDelayInMsec, OnClickSound, OnClickSoundVolume, destroyed);
  auto both = engine::WhenAll(std::move(action), std::move(sound));
  co_await both;
}

engine::Task<> BehaviourChangeSprite::ChangeSprite(engine::CancellationToken destroyed) {
  auto actionDelay = engine::DelayTimer(ActionDelayInMs);
  co_await actionDelay;
  if (destroyed.IsCancellationRequested()) co_return;
  if (UseAnim) {
    engine::Tweens::Scale(transform(), 0.0f, 0.3f).SetEase(engine::Ease::InExpo);
    // Matches the 0.3 s of the shrink tween, so the sprite is swapped when the object has shrunk
    // to nothing.
    auto shrink = engine::DelayTimer(300);
    co_await shrink;
    if (destroyed.IsCancellationRequested()) co_return;
  }
  ShowNextSprite();
  if (UseAnim) {
    engine::Tweens::Scale(transform(), 1.0f, 1.0f).SetEase(engine::Ease::InExpo);
    auto grow = engine::DelayTimer(1000);
    co_await grow;
  }
  // Wraps after the last sprite: with three sprites, showing index 2 leaves 3, which becomes 0
  // here. It also resets an index left too high by a shortened list, so the run after the warning
  // starts again from the first sprite.
  if (_spriteNo >= static_cast<int>(Sprites.size())) _spriteNo = 0;
}

void BehaviourChangeSprite::ShowNextSprite() {
  if (Sprites.empty()) {
    SceneData::Warn(*this, "no sprites to show");
    return;
  }
  if (_spriteNo >= static_cast<int>(Sprites.size())) {  // the list was shortened since the last run
    SceneData::Warn(*this, "sprite index " + std::to_string(_spriteNo) + " is out of range");
    return;
  }
  const auto& sprite = Sprites[static_cast<std::size_t>(_spriteNo)];
  SceneData::Require(TargetGameObject, *this, "SpriteRenderer")->SetSprite(sprite);
  TraceStep("sprite", {{"sprite", sprite ? sprite->ObjectName() : ""}});
  // Reached only when a sprite was set; both warnings return earlier and leave the index as it
  // was.
  ++_spriteNo;
}

namespace {
using B = BehaviourChangeSprite;
const engine::ComponentRegistration<B, BehaviourBase> registration(
    "BehaviourChangeSprite", {
                                 engine::Field("Sprites", &B::Sprites),
                                 engine::Field("ActionDelayInMs", &B::ActionDelayInMs),
                                 engine::Field("SoundDelayInMsec", &B::SoundDelayInMsec),
                                 engine::Field("OnClickSoundVolume", &B::OnClickSoundVolume),
                                 engine::Field("OnClickSound", &B::OnClickSound),
                                 engine::Field("UseAnim", &B::UseAnim),
                                 engine::Field("TargetGameObject", &B::TargetGameObject),
                             });
}  // namespace

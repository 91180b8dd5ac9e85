/*
 * Plays an animation and a delayed sound side by side, then the return state. Awake prepares the
 * animator and the player, and BehaviourBase::Run drives Perform.
 */
#include "src/core/behaviours/behaviour_anim_and_sound.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "src/core/util/scene_data.hpp"

namespace {

engine::Task<> TimerDelay(int ms) {
  auto delay = engine::DelayTimer(ms);
  co_await delay;
}

}  // namespace

void BehaviourAnimAndSound::Awake() {
  _animator = GetComponent<engine::Animator>();
  // Copied once, so a later change of the field does not reach the player. An interval of 0 drops
  // nothing, as no elapsed time is below it.
  _soundManager.MinimumTimeDurationToReplayInMsec = MinimumTimeDurationToReplayInMsec;
}

engine::Task<> BehaviourAnimAndSound::Perform(engine::CancellationToken destroyed) {
  SceneData::Require(_animator, *this, "Animator")->Play(AnimationName);
  // Started before the sound's delay is awaited, so the two overlap: 1000 ms of animation with a
  // 200 ms delay and a 500 ms clip ends at about 1000 ms, not 1700.
  auto animationTime = TimerDelay(AnimationLengthInMsec);
  auto soundDelay = engine::DelayTimer(SoundDelayInMsec);
  co_await soundDelay;
  // The timer is not given the token, so the token is tested after the wait, before any member is
  // used.
  if (destroyed.IsCancellationRequested()) co_return;
  auto sound = _soundManager.PlayOnce(OnClickSound, destroyed, OnClickSoundVolume);
  if (!SoundLengtDiscard) co_await sound;
  co_await animationTime;
  if (destroyed.IsCancellationRequested()) co_return;
  SceneData::Require(_animator, *this, "Animator")->Play(ReturnAnimationName);
}

namespace {
using B = BehaviourAnimAndSound;
const engine::ComponentRegistration<B, BehaviourBase> registration(
    "BehaviourAnimAndSound",
    {
        engine::Field("OnClickSound", &B::OnClickSound),
        engine::Field("MinimumTimeDurationToReplayInMsec", &B::MinimumTimeDurationToReplayInMsec),
        engine::Field("SoundDelayInMsec", &B::SoundDelayInMsec),
        engine::Field("OnClickSoundVolume", &B::OnClickSoundVolume),
        engine::Field("AnimationLengthInMsec", &B::AnimationLengthInMsec),
        engine::Field("AnimationName", &B::AnimationName),
        engine::Field("ReturnAnimationName", &B::ReturnAnimationName),
        engine::Field("SoundLengtDiscard", &B::SoundLengtDiscard),
    });
}  // namespace

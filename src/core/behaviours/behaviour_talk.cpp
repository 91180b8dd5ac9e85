/*
 * Waits SoundDelayInMsec, then plays the clip that Talks gives and stays running until that
 * playback task completes.
 */
#include "src/core/behaviours/behaviour_talk.hpp"

#include "engine/async/scheduler.hpp"
#include "src/core/settings/global_settings.hpp"

// The replay gap is handed over once, here, so a later change of the public field does not reach
// the sound manager.
void BehaviourTalk::Awake() { _soundManager.MinimumTimeDurationToReplayInMsec = MinimumTimeDurationToReplayInMsec; }

engine::Task<> BehaviourTalk::Perform(engine::CancellationToken destroyed) {
  auto delay = engine::DelayTimer(SoundDelayInMsec);
  co_await delay;
  // The voice-over setting is read after the wait, so switching it during the delay still decides
  // whether the word is said.
  if (Talks.AudioFileName.empty() || !GlobalSettings::VoiceoverOn || destroyed.IsCancellationRequested()) co_return;
  auto talk = _soundManager.PlayOnce(Talks.Get(), destroyed, OnClickSoundVolume);
  co_await talk;
}

namespace {
using B = BehaviourTalk;
const engine::ComponentRegistration<B, BehaviourBase> registration(
    "BehaviourTalk", {
                         engine::Field("Talks", &B::Talks),
                         engine::Field("MinimumTimeDurationToReplayInMsec", &B::MinimumTimeDurationToReplayInMsec),
                         engine::Field("SoundDelayInMsec", &B::SoundDelayInMsec),
                         engine::Field("OnClickSoundVolume", &B::OnClickSoundVolume),
                     });
}  // namespace

/*
 * Start sets off one run that waits SoundDelayInMsec and then plays the clip that Talks gives,
 * without holding up the start itself.
 */
#include "src/core/behaviours/play_talk_on_start.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/registry.hpp"
#include "src/core/settings/global_settings.hpp"

void PlayTalkOnStart::Start() { Run().Forget(); }

// Nothing here limits the number of runs, so a caller of this public method gets the word once
// more, after the same delay.
engine::Task<> PlayTalkOnStart::Run() {
  const auto destroyed = GetCancellationTokenOnDestroy();
  auto delay = engine::DelayTimer(SoundDelayInMsec);
  co_await delay;
  // Voice-over is judged when the delay is over, not when the scene starts.
  if (Talks.AudioFileName.empty() || !GlobalSettings::VoiceoverOn || destroyed.IsCancellationRequested()) co_return;
  auto talk = _soundManager.PlayOnce(Talks.Get(), destroyed, OnClickSoundVolume);
  co_await talk;
}

namespace {
const engine::ComponentRegistration<PlayTalkOnStart> registration(
    "PlayTalkOnStart", {
                           engine::Field("Talks", &PlayTalkOnStart::Talks),
                           engine::Field("SoundDelayInMsec", &PlayTalkOnStart::SoundDelayInMsec),
                           engine::Field("OnClickSoundVolume", &PlayTalkOnStart::OnClickSoundVolume),
                       });
}  // namespace

/*
 * Holds the volume arithmetic, the mute rule and the fade wait that the music players build on.
 * The wait only watches the volume; its caller must keep stepping it down.
 */
#include "src/core/music/music_fade.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/audio/audio_listener.hpp"
#include "src/core/settings/global_settings.hpp"

namespace Music {
namespace {
constexpr float kFadedOutVolume = 0.06f;
constexpr int kFadeLookMs = 100;
}  // namespace

float StepVolumeToward(float volume, float setpoint, float step) {
  // Both tests can apply in one call: at 0.052 with set point 0.05 and step 0.005 it goes to 0.047
  // and back, and so rests at 0.052.
  if (volume > setpoint) volume -= step;
  if (volume < setpoint) volume += step;
  return volume;
}

void ApplySoundSettings(engine::AudioSource& music) {
  music.SetMute(!GlobalSettings::MusicOn || !GlobalSettings::SoundOn);
  engine::AudioListener::SetPause(!GlobalSettings::SoundOn);
}

engine::Task<bool> WaitUntilFadedOut(engine::Ref<engine::AudioSource> music, engine::CancellationToken ownerDestroyed,
                                     const unsigned& latestChange, unsigned change) {
  for (;;) {
    {
      // The lock ends with this block, so the wait below does not keep a destroyed source alive.
      const auto source = music.Lock();
      if (!source || latestChange != change) co_return false;
      if (source->Volume() <= kFadedOutVolume) co_return true;
    }
    auto look = engine::DelayFrame(kFadeLookMs, ownerDestroyed, engine::OnCancel::Quiet);
    co_await look;
  }
}

}  // namespace Music

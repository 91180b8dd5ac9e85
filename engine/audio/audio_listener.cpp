/*
 * Keeps the global pause flag together with a count of the time spent paused, and pauses or
 * resumes the mixer to match. AudioSource subtracts that count to work out its play position.
 */
#include "engine/audio/audio_listener.hpp"

#include "engine/audio/audio_device.hpp"
#include "engine/audio/device_rest.hpp"
#include "engine/audio/sound_mixer.hpp"
#include "engine/time/time.hpp"

namespace engine {
namespace {

struct ListenerState {
  bool paused = false;
  double pausedSince = 0;
  double pausedBefore = 0;  // seconds of the pauses that have ended
};

ListenerState& State() {
  static ListenerState state;
  return state;
}

}  // namespace

void AudioListener::SetPause(bool paused) {
  auto& s = State();
  // A repeated SetPause(true) must not move pausedSince, or the time already paused would be lost.
  if (paused == s.paused) return;
  s.paused = paused;
  const double now = Time::UnscaledTimeSinceStart();
  if (paused)
    s.pausedSince = now;
  else
    s.pausedBefore += now - s.pausedSince;
  // The times above are recorded first, so they stay right without a mixer.
  if (!AudioDevice::IsOpen()) return;
  if (paused) {
    SoundMixer::Pause(-1);
    SoundMixer::PauseMusic();
  } else {
    SoundMixer::Resume(-1);
    SoundMixer::ResumeMusic();
    DeviceRest::Wake();
  }
}

bool AudioListener::Pause() { return State().paused; }

double AudioListener::PausedSeconds() {
  // Paused from 10 to 14 and again from 20, this gives 4 + 3 = 7 at 23.
  const auto& s = State();
  return s.pausedBefore + (s.paused ? Time::UnscaledTimeSinceStart() - s.pausedSince : 0.0);
}

void AudioListener::Reset() {
  // Resumes the mixer before the flag is cleared; afterwards SetPause(false) would return early
  // and leave it paused.
  if (State().paused && AudioDevice::IsOpen()) {
    SoundMixer::Resume(-1);
    SoundMixer::ResumeMusic();
  }
  State() = ListenerState{};
}

}  // namespace engine

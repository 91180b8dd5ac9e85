#include "engine/audio/audio_device.hpp"

#include <SDL.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/audio/device_rest.hpp"
#include "engine/audio/mixer_channels.hpp"
#include "engine/audio/sound_mixer.hpp"
#include "engine/log/log.hpp"

namespace engine {
namespace {

// Closing waits for SDL's audio thread, which plays two more buffers after its last one (a
// paused or resting device too): ~50 ms at exit. A helper thread does that wait while the rest of
// the shutdown goes on; nothing touches the mixer until FinishClosing has joined it.
int SDLCALL CloseMixer(void*) {
  SoundMixer::Close();
  return 0;
}

void JoinClose(SDL_Thread*& closing) {
  if (!closing) return;
  SDL_WaitThread(closing, nullptr);
  closing = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

struct DeviceState {
  bool open = false;
  bool fallbackWarned = false;
  SDL_Thread* closing = nullptr;

  // The process's last close is joined as it exits, after the rest of its teardown.
  ~DeviceState() { JoinClose(closing); }
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

// SDL's drivers that play a buffer of any length; the others round it up to a power of two.
int BufferFrames() {
  static constexpr std::string_view kAnyLength[] = {"alsa", "pulseaudio", "disk", "wasapi", "directsound", "coreaudio"};
  const char* driver = SDL_GetCurrentAudioDriver();
  const bool anyLength =
      driver && std::find(std::begin(kAnyLength), std::end(kAnyLength), driver) != std::end(kAnyLength);
  return anyLength ? AudioDevice::kBufferFrames : AudioDevice::kPowerOfTwoBufferFrames;
}

std::string TryOpen() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  if (std::string why; !SoundMixer::Open(AudioDevice::kSampleRate, BufferFrames(), why)) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return why;
  }
  State().open = true;
  MixerChannels::Install();
  DeviceRest::Install();
  return {};
}

}  // namespace

bool AudioDevice::Open() {
  auto& s = State();
  if (s.open) return true;
  FinishClosing();
  const std::string why = TryOpen();
  if (why.empty()) return true;
  const bool warn = !s.fallbackWarned;
  s.fallbackWarned = true;
  if (warn) Log::Warning("Audio: no audio device (" + why + "); running silently");
  UseSilentDriver();
  const std::string silentWhy = TryOpen();
  if (silentWhy.empty()) return true;
  if (warn) Log::Warning("Audio: the silent driver failed too (" + silentWhy + "); clips have no length");
  return false;
}

void AudioDevice::Close() {
  auto& s = State();
  if (!s.open) return;
  MixerChannels::StopAll();
  DeviceRest::Uninstall();
  s.open = false;
  s.closing = SDL_CreateThread(CloseMixer, "audio close", nullptr);
  if (s.closing) return;
  SoundMixer::Close();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::FinishClosing() { JoinClose(State().closing); }

bool AudioDevice::IsOpen() { return State().open; }

void AudioDevice::UseSilentDriver() { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE); }

}  // namespace engine

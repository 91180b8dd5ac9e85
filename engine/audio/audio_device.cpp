#include "engine/audio/audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/audio/device_rest.hpp"
#include "engine/audio/mixer_channels.hpp"
#include "engine/log/log.hpp"

namespace engine {
namespace {

struct DeviceState {
  bool open = false;
  bool fallbackWarned = false;
  double bytesPerSecond = 0;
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
  Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC);
  if (Mix_OpenAudio(AudioDevice::kSampleRate, MIX_DEFAULT_FORMAT, AudioDevice::kOutputChannels, BufferFrames()) != 0) {
    std::string why = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return why;
  }
  Mix_AllocateChannels(AudioDevice::kChannels);
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  State().bytesPerSecond = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  State().open = true;
  MixerChannels::Install();
  DeviceRest::Install();
  return {};
}

}  // namespace

bool AudioDevice::Open() {
  auto& s = State();
  if (s.open) return true;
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
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.open = false;
  s.bytesPerSecond = 0;
}

bool AudioDevice::IsOpen() { return State().open; }

void AudioDevice::UseSilentDriver() { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE); }

double AudioDevice::BytesPerSecond() { return State().bytesPerSecond; }

}  // namespace engine

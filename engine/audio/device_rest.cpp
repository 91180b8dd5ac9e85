#include "engine/audio/device_rest.hpp"

#include <SDL.h>

#include <cstring>
#include <optional>

#include "engine/audio/sound_mixer.hpp"
#include "engine/time/wakeups.hpp"

namespace engine {
namespace {

struct RestState {
  SDL_AudioDeviceID device = 0;  // 0: this driver's device does not rest
  bool resting = false;
  std::optional<double> silentSince;
};

RestState& State() {
  static RestState state;
  return state;
}

// A driver that mixes on a thread of its own takes the device's lock there (PipeWire inside its
// processing loop); holding it would stall that loop, so such a device does not rest.
bool MixesOnSdlsThread() {
  const char* driver = SDL_GetCurrentAudioDriver();
  return driver && std::strcmp(driver, "pipewire") != 0;
}

}  // namespace

void DeviceRest::Install() {
  auto& s = State();
  s = RestState{};
  if (MixesOnSdlsThread()) s.device = SoundMixer::Device();
}

void DeviceRest::Uninstall() {
  Wake();
  State() = RestState{};
}

void DeviceRest::Update(bool audible, double nowSeconds) {
  auto& s = State();
  if (s.device == 0) return;
  if (audible) {
    Wake();
    return;
  }
  if (s.resting) return;
  if (!s.silentSince) s.silentSince = nowSeconds;
  const double left = *s.silentSince + kSilenceBeforeRestSeconds - nowSeconds;
  if (left > 0) {
    Wakeups::DueIn(left);
    return;
  }
  // Only this thread starts sounds, so nothing can begin between the check and the lock.
  SDL_LockAudioDevice(s.device);
  s.resting = true;
}

void DeviceRest::Wake() {
  auto& s = State();
  s.silentSince.reset();
  if (!s.resting) return;
  s.resting = false;
  SDL_UnlockAudioDevice(s.device);
}

bool DeviceRest::Resting() { return State().resting; }

}  // namespace engine

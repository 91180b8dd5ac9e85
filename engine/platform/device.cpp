#include "engine/platform/device.hpp"

#include <SDL.h>

#include <cstdio>
#include <random>

#include "engine/prefs/prefs.hpp"

namespace engine {
namespace {

constexpr const char* kIdKey = "Engine.DeviceId";

int sleepTimeout = Device::kSleepSystemSetting;

std::string NewIdentifier() {
  std::random_device source;
  std::string id;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(source()));
    id += part;
  }
  return id;
}

}  // namespace

std::string Device::UniqueIdentifier() {
  if (auto stored = PlayerPrefs::GetString(kIdKey); stored && !stored->empty()) return *stored;
  const std::string id = NewIdentifier();
  PlayerPrefs::SetString(kIdKey, id);
  PlayerPrefs::Save();
  return id;
}

int Device::SleepTimeout() { return sleepTimeout; }

void Device::SetSleepTimeout(int timeout) {
  sleepTimeout = timeout;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (timeout == kSleepNever)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace engine

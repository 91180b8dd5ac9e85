/*
 * Keeps an install's random identifier in the preferences, making it on first request, and holds
 * the sleep timeout in a process-wide variable that is passed on to SDL's screen saver.
 */
#include "engine/platform/device.hpp"

#include <SDL.h>

#include <cstdio>
#include <random>

#include "engine/core/random.hpp"
#include "engine/prefs/prefs.hpp"

namespace engine {
namespace {

constexpr const char* kIdKey = "Engine.DeviceId";

int sleepTimeout = Device::kSleepSystemSetting;

template <class Source>
std::string IdentifierFrom(Source& source) {
  std::string id;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    // Each draw gives exactly eight hex digits, zeros included (0x1a2b becomes 00001a2b), so four
    // draws make 32; the ninth char holds the terminator.
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(source()));
    id += part;
  }
  return id;
}

std::string NewIdentifier() {
  // A seeded run repeats itself, its new device included; its own generator leaves the
  // game's random draws as they are.
  if (const auto seed = Random::Seed()) {
    std::mt19937 source(*seed);
    return IdentifierFrom(source);
  }
  std::random_device source;
  return IdentifierFrom(source);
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
  // The screen saver is touched only while SDL video is up. A timeout in seconds is just
  // remembered and lets the saver run.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (timeout == kSleepNever)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace engine

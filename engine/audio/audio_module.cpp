/*
 * Registers audio as an engine module during static initialisation; its hook then releases
 * finished channels before telling DeviceRest whether anything is still audible.
 */
#include <SDL.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/device_rest.hpp"
#include "engine/audio/mixer_channels.hpp"
#include "engine/core/engine.hpp"

namespace engine {
namespace {

void Install() {
  AudioListener::Reset();
  AudioDevice::Open();
  Engine::AddPhaseHook(FrameHook::ReleaseSounds, [] {
    MixerChannels::ReleaseFinished();
    DeviceRest::Update(MixerChannels::Audible(), static_cast<double>(SDL_GetTicks64()) / 1000.0);
  });
}

void Teardown() {
  AudioListener::Reset();
  // Must come before Close: this stops the preloader, whose decoding expects an open mixer.
  AudioClip::ClearCache();
  AudioDevice::Close();
}

const bool installed = (Engine::RegisterModule({"audio", Install, Teardown}), true);

}  // namespace
}  // namespace engine

#include "engine/audio/mixer_channels.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/device_rest.hpp"
#include "engine/audio/sound_mixer.hpp"
#include "engine/log/log.hpp"
#include "engine/time/time.hpp"

namespace engine {
namespace {

// Written by the mixer's finished callbacks on its audio thread (or inside a halt). The music stream answers as one
// channel more, after the mixer's own.
constexpr int kMusicChannel = AudioDevice::kChannels;
std::array<std::atomic<bool>, AudioDevice::kChannels + 1> g_busy{};

struct Slot {
  std::uint64_t serial = 0;
  std::shared_ptr<AudioClip> clip;  // keeps the samples alive while the channel reads them
  bool loop = false;
  bool muted = false;
  // On a virtual clock, the heard time at which the play ends; negative when the device's
  // own end is the one that counts.
  double endsAt = -1;
};

// Seconds of the unscaled clock with the global pause taken out: a paused clip waits.
double HeardTime() { return Time::UnscaledTimeSinceStart() - AudioListener::PausedSeconds(); }

// A virtual clock runs far ahead of the silent device, which plays in real time; a play then
// ends after its clip's length of that clock, so what waits for a sound is deterministic.
double EndOnTheClock(const AudioClip& clip, bool loop) {
  if (loop || clip.Length() <= 0 || Time::Kind() != ClockKind::Virtual) return -1;
  return HeardTime() + clip.Length();
}

bool HeardToTheEnd(const Slot& slot) { return slot.endsAt >= 0 && HeardTime() >= slot.endsAt; }

struct ChannelState {
  std::array<Slot, AudioDevice::kChannels + 1> slots;
  std::uint64_t nextSerial = 1;
  bool fullWarned = false;
};

ChannelState& State() {
  static ChannelState state;
  return state;
}

void SDLCALL OnChannelFinished(int channel) {
  if (channel >= 0 && channel < AudioDevice::kChannels)
    g_busy[static_cast<std::size_t>(channel)].store(false, std::memory_order_release);
  // What waits for a sound's end answers in the next frame, even while the frame loop rests
  // waiting for events: an event of no kind the input reads wakes it.
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
}

void SDLCALL OnMusicFinished() { g_busy[kMusicChannel].store(false, std::memory_order_release); }

bool Owns(ChannelHandle h) {
  if (h.channel < 0 || h.channel > kMusicChannel) return false;
  const auto c = static_cast<std::size_t>(h.channel);
  const auto& slot = State().slots[c];
  return slot.serial == h.serial && g_busy[c].load(std::memory_order_acquire) && !HeardToTheEnd(slot);
}

void Halt(int channel) {
  if (channel == kMusicChannel)
    SoundMixer::HaltMusic();
  else
    SoundMixer::Halt(channel);
}

// Halting runs the finished callback at once, so the channel is free afterwards.
void HaltPlaysHeardToTheEnd() {
  const auto& slots = State().slots;
  for (int c = 0; c <= kMusicChannel; ++c) {
    const auto i = static_cast<std::size_t>(c);
    if (HeardToTheEnd(slots[i]) && g_busy[i].load(std::memory_order_acquire)) Halt(c);
  }
}

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * SoundMixer::kMaxVolume));
}

// The channel whose one-shot started first, or -1 when every channel holds a loop.
int OldestOneShot() {
  const auto& slots = State().slots;
  int oldest = -1;
  for (int c = 0; c < AudioDevice::kChannels; ++c) {
    const auto& slot = slots[static_cast<std::size_t>(c)];
    if (!slot.loop && (oldest < 0 || slot.serial < slots[static_cast<std::size_t>(oldest)].serial)) oldest = c;
  }
  return oldest;
}

// The callback of a channel's last play has run once its flag is clear, so the mixer is done
// with that play and the channel can take the next one. With every channel busy, the oldest
// one-shot makes way: the sound of the tap just made matters more than the end of an old
// one.
int FreeChannel() {
  HaltPlaysHeardToTheEnd();
  for (int c = 0; c < AudioDevice::kChannels; ++c)
    if (!g_busy[static_cast<std::size_t>(c)].load(std::memory_order_acquire)) return c;
  const int oldest = OldestOneShot();
  if (oldest >= 0) SoundMixer::Halt(oldest);  // its callback clears the flag at once
  return oldest;
}

ChannelHandle StartMusic(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  auto& s = State();
  auto& slot = s.slots[kMusicChannel];
  // Halted first, so that the finished callback of the play before runs now, not after ours.
  SoundMixer::HaltMusic();
  g_busy[kMusicChannel].store(true, std::memory_order_release);
  slot = Slot{s.nextSerial++, clip, loop, volume <= 0, EndOnTheClock(*clip, loop)};
  SoundMixer::SetMusicVolume(MixerVolume(volume));
  if (!SoundMixer::PlayMusic(*clip->Stream(), loop)) {
    g_busy[kMusicChannel].store(false);
    slot = Slot{};
    Log::Warning("Audio: cannot play " + clip->Path() + ": it cannot be read from its start");
    return {};
  }
  if (AudioListener::Pause()) SoundMixer::PauseMusic();
  DeviceRest::Wake();
  return {kMusicChannel, slot.serial};
}

}  // namespace

void MixerChannels::Install() {
  for (auto& b : g_busy) b.store(false);
  for (auto& s : State().slots) s = Slot{};
  SoundMixer::OnFinished(OnChannelFinished, OnMusicFinished);
}

ChannelHandle MixerChannels::Start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  if (!AudioDevice::IsOpen() || !clip) return {};
  if (clip->Stream()) return StartMusic(clip, volume, loop);
  if (!clip->Decoded()) return {};
  auto& s = State();
  if (const int c = FreeChannel(); c >= 0) {
    const auto i = static_cast<std::size_t>(c);
    g_busy[i].store(true, std::memory_order_release);
    s.slots[i] = Slot{s.nextSerial++, clip, loop, volume <= 0, EndOnTheClock(*clip, loop)};
    SoundMixer::SetVolume(c, MixerVolume(volume));
    SoundMixer::Play(c, clip->Samples(), loop);
    // A clip started during the global pause waits for it to end, like every other.
    if (AudioListener::Pause()) SoundMixer::Pause(c);
    DeviceRest::Wake();
    return {c, s.slots[i].serial};
  }
  if (!s.fullWarned)
    Log::Warning("Audio: every channel holds a loop; " + clip->Path() + " and later overflows are not heard");
  s.fullWarned = true;
  return {};
}

bool MixerChannels::IsPlaying(ChannelHandle handle) { return Owns(handle); }

void MixerChannels::Stop(ChannelHandle handle) {
  if (Owns(handle)) Halt(handle.channel);
}

void MixerChannels::SetVolume(ChannelHandle handle, float volume) {
  if (!Owns(handle)) return;
  if (handle.channel == kMusicChannel)
    SoundMixer::SetMusicVolume(MixerVolume(volume));
  else
    SoundMixer::SetVolume(handle.channel, MixerVolume(volume));
  State().slots[static_cast<std::size_t>(handle.channel)].muted = volume <= 0;
  if (volume > 0) DeviceRest::Wake();
}

void MixerChannels::ReleaseFinished() {
  if (AudioDevice::IsOpen()) HaltPlaysHeardToTheEnd();
  auto& slots = State().slots;
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].clip && !g_busy[i].load(std::memory_order_acquire)) slots[i].clip.reset();
}

void MixerChannels::StopAll() {
  if (AudioDevice::IsOpen()) {
    SoundMixer::Halt(-1);
    SoundMixer::HaltMusic();
  }
  for (auto& b : g_busy) b.store(false);
  for (auto& s : State().slots) s = Slot{};
  State().fullWarned = false;
}

bool MixerChannels::Audible() {
  if (AudioListener::Pause()) return false;
  const auto& slots = State().slots;
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (g_busy[i].load(std::memory_order_acquire) && !(slots[i].loop && slots[i].muted)) return true;
  return false;
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace engine {

class SoundFile;

// The game's mixer on SDL's audio device: channels of decoded samples and one music stream read
// from its file while it plays, mixed as 16-bit mono at the device's rate. Calls other than the
// mixing itself come from the main thread and take the device's lock; the finished callbacks
// run with that lock held, on the audio thread or inside the halt that ended the play.
class SoundMixer {
 public:
  static constexpr int kMaxVolume = 128;
  using ChannelFinished = void (*)(int channel);
  using MusicFinished = void (*)();
  // Sees every mixed buffer just before the device plays it.
  using PostMix = void (*)(void* data, std::uint8_t* stream, int bytes);

  // Opens SDL's default output device (its audio subsystem already started) and starts it.
  static bool Open(int rate, int bufferFrames, std::string& error);
  // Waits for SDL's audio thread to play out its last buffers.
  static void Close();
  // 0 while closed.
  static std::uint32_t Device();
  static void OnFinished(ChannelFinished channel, MusicFinished music);
  static void SetPostMix(PostMix hook, void* data);

  // The samples must outlive the play: until the channel's finished callback has run.
  static void Play(int channel, std::span<const std::int16_t> samples, bool loop);
  // channel -1: every channel.
  static void Halt(int channel);
  static void Pause(int channel);
  static void Resume(int channel);
  static void SetVolume(int channel, int volume);
  // Channels holding a play, paused ones included; paused ones.
  static int Playing();
  static int Paused();

  // Plays the track from its start; the track must outlive the play (until the music's finished
  // callback has run).
  static bool PlayMusic(SoundFile& track, bool loop);
  static void HaltMusic();
  static void PauseMusic();
  static void ResumeMusic();
  static void SetMusicVolume(int volume);
  static int MusicVolume();
  static bool MusicPlaying();
  static bool MusicPaused();
};

}  // namespace engine

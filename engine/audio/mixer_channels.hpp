#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// One play of a clip on a mixer channel or on the music stream. Stale handles are harmless: a channel that has moved
// on to another play no longer answers to them.
struct ChannelHandle {
  int channel = -1;
  std::uint64_t serial = 0;
};

// Mixer channels as the main thread sees them. The mixer reports finished channels on its
// audio thread; that callback only clears an atomic flag, and the main thread does the rest.
class MixerChannels {
 public:
  static void Install();
  // An invalid handle when the mixer is closed, the clip has no samples or every channel is busy.
  static ChannelHandle Start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop);
  static bool IsPlaying(ChannelHandle handle);
  static void Stop(ChannelHandle handle);
  static void SetVolume(ChannelHandle handle, float volume);
  // Lets go of the clips of channels that have finished, so their samples can be freed.
  static void ReleaseFinished();
  static void StopAll();
  // True while a play is heard, or may still end: not when every play is a muted loop, nor
  // during the global pause.
  static bool Audible();
};

}  // namespace engine

#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_AUDIO
#error "engine/audio/detail/ is private to engine_audio: include its public headers (engine/audio/*.hpp)"
#endif
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound decoded aside, or nothing with the warning its decoding gave. The clip itself is
// made, and the warning logged, by the main thread when it takes it: objects are numbered in
// the order they are made, and the trace shows those numbers.
struct DecodedClip {
  std::vector<std::int16_t> samples;  // mono at the mixer's rate
  bool decoded = false;
  std::string warning;
};

// Decodes sounds the game will soon play on one SDL thread of its own (SDL keeps its error
// text per thread and frees it only when a thread of its own ends), in the order they were
// added, while the frames go on; the thread ends when nothing is left. A decode must touch
// nothing the main thread changes meanwhile.
class ClipPreloader {
 public:
  using Decode = std::function<DecodedClip()>;

  // Nothing when the key is waiting, being decoded or decoded already. Without a thread the
  // key waits until it is taken.
  static void Add(std::string key, Decode decode);
  // The clip decoded for `key`, waiting while it is being decoded; nothing when the key was
  // never added or its turn had not come, in which case it leaves the list and the caller
  // decodes it at once: one frame waits for that clip alone, never for those before it.
  static std::optional<DecodedClip> Take(std::string_view key);
  // How many clips are decoded and not yet taken.
  static std::size_t Untaken();
  // Waits for the clip being decoded, drops the rest and whatever nobody took.
  static void Stop();
};

}  // namespace engine

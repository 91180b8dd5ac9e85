#pragma once
#include <memory>
#include <optional>

#include "engine/async/cancellation.hpp"
#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"

// The sound player each component owns. Every call plays one clip on a temporary scene object
// "sound" that lives while the clip sounds; an optional replay interval drops repeats that come
// too quickly (hammering taps must not stack the same sound).
class SoundManager {
 public:
  std::optional<float> MinimumTimeDurationToReplayInMsec;

  // Completes when the clip has finished, when the call was dropped or had no clip, or when
  // `ct` fires; after `ct` fires the clip plays on to its end.
  engine::Task<> PlayOnce(std::shared_ptr<engine::AudioClip> clip, engine::CancellationToken ct, float volume);
  // `times` one-shots back to back on one temporary object; after a cancellation the rest
  // follow without waiting.
  engine::Task<> PlayFewTimes(std::shared_ptr<engine::AudioClip> clip, engine::CancellationToken ct, int times);

 private:
  bool AcceptCall();

  std::optional<double> _stopWatchStartedAtMs;  // unset: not running
};

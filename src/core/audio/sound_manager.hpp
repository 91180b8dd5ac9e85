#pragma once
#include <memory>
#include <optional>

#include "engine/async/cancellation.hpp"
#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"

// The sound player each component owns. Every call plays one clip on a temporary scene object
// "sound" that lives while the clip sounds; an optional replay interval drops repeats that come
// too quickly (hammering taps must not stack the same sound). The trace names the owner as the
// one who asked for the clip.
class SoundManager {
 public:
  SoundManager() = default;
  // The owner holds its player, so it outlives it.
  explicit SoundManager(const engine::Component& owner) : _owner(&owner) {}
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  std::optional<float> MinimumTimeDurationToReplayInMsec;

  // Completes when the clip has finished, when the call was dropped or had no clip, or when
  // `ct` fires; after `ct` fires the clip plays on to its end.
  engine::Task<> PlayOnce(std::shared_ptr<engine::AudioClip> clip, engine::CancellationToken ct, float volume);
  // `times` one-shots back to back on one temporary object; after a cancellation the rest
  // follow without waiting. Ends quietly when the temporary object goes with its scene.
  engine::Task<> PlayFewTimes(std::shared_ptr<engine::AudioClip> clip, engine::CancellationToken ct, int times);

 private:
  bool AcceptCall();
  std::shared_ptr<engine::GameObject> MakeSoundObject(float volume) const;

  const engine::Component* _owner = nullptr;
  std::optional<double> _stopWatchStartedAtMs;  // unset: not running
};

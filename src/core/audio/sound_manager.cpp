#include "src/core/audio/sound_manager.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/time/time.hpp"
#include "src/core/async/uni_task_helper.hpp"

namespace {

constexpr float kMaxDistance = 600;

int LengthMs(const engine::AudioClip& clip) { return static_cast<int>(clip.Length() * 1000.0f); }

// Holds only what it was given, never the player: the player's owner may be gone when the
// clip ends.
engine::Task<> WaitThenRemove(std::shared_ptr<engine::GameObject> soundObject, int lengthMs,
                              engine::CancellationToken ct) {
  auto delay = UniTaskHelper::DelaySmart(lengthMs, ct);
  co_await delay;
  // Cancelled: the clip plays on and the object goes with its scene.
  if (ct.IsCancellationRequested()) co_return;
  engine::Destroy(soundObject);
}

engine::Task<> PlayTimes(std::shared_ptr<engine::GameObject> soundObject, std::shared_ptr<engine::AudioClip> clip,
                         engine::CancellationToken ct, int times) {
  for (int i = 0; i < times; ++i) {
    // Its scene may have gone while a clip sounded: nothing is left to play on.
    if (soundObject->IsDestroyed()) co_return;
    soundObject->GetComponent<engine::AudioSource>()->PlayOneShot(clip, 1.0f);
    // Once cancelled, the rest follow at once: a cancelled delay would still cost a frame each.
    if (ct.IsCancellationRequested()) continue;
    auto delay = UniTaskHelper::DelaySmart(LengthMs(*clip), ct);
    co_await delay;
  }
  engine::Destroy(soundObject);
}

}  // namespace

std::shared_ptr<engine::GameObject> SoundManager::MakeSoundObject(float volume) const {
  auto o = engine::GameObject::Create("sound");
  auto source = o->AddComponent<engine::AudioSource>();
  source->SetMaxDistance(kMaxDistance);
  source->SetVolume(volume);
  if (_owner)
    if (const auto owner = _owner->OwnerOrNull()) source->SetTraceOwner(owner->Path());
  return o;
}

bool SoundManager::AcceptCall() {
  if (!MinimumTimeDurationToReplayInMsec) return true;
  const double nowMs = engine::Time::UnscaledTimeSinceStart() * 1000.0;
  // Measured from the start of the last accepted call, in whole milliseconds.
  if (_stopWatchStartedAtMs &&
      static_cast<float>(static_cast<long long>(nowMs - *_stopWatchStartedAtMs)) < *MinimumTimeDurationToReplayInMsec)
    return false;
  _stopWatchStartedAtMs = nowMs;
  return true;
}

engine::Task<> SoundManager::PlayOnce(std::shared_ptr<engine::AudioClip> clip, engine::CancellationToken ct,
                                      float volume) {
  if (!AcceptCall() || !clip) return engine::CompletedTask();
  auto soundObject = MakeSoundObject(volume);
  soundObject->GetComponent<engine::AudioSource>()->PlayOneShot(clip, 1.0f);
  return WaitThenRemove(std::move(soundObject), LengthMs(*clip), std::move(ct));
}

engine::Task<> SoundManager::PlayFewTimes(std::shared_ptr<engine::AudioClip> clip, engine::CancellationToken ct,
                                          int times) {
  if (!clip) return engine::CompletedTask();
  return PlayTimes(MakeSoundObject(1.0f), std::move(clip), std::move(ct), times);
}

/*
 * Plays a random clip of a list on request and turns further requests away until a countdown,
 * lowered by each frame's time, has run out. A refused request still returns a completed task, so
 * a caller can await the result either way.
 */
#include "src/core/entities/audio_background_controller.hpp"

#include <random>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/time/time.hpp"

void AudioBackgroundController::Start() { _soundManager = std::make_unique<SoundManager>(*this); }

void AudioBackgroundController::Update() {
  // Comes to rest just below 0.
  if (_canPlayTimer >= 0) _canPlayTimer -= engine::Time::DeltaTime();
}

engine::Task<> AudioBackgroundController::PlayShortClipRandom() {
  if (_canPlayTimer > 0 || ShortClips.empty()) return engine::CompletedTask();
  // A request may come before Start has made the sound manager.
  if (!_soundManager) _soundManager = std::make_unique<SoundManager>(*this);
  // The countdown begins with the clip, not at its end: with 10 s and a clip of 4 s, the next can
  // start 6 s after the first is over.
  _canPlayTimer = DoNotPlayOftenThenInSec;
  std::mt19937 generator(engine::Random::NextSeed());  // a new generator for the draw
  // Both bounds are inclusive, hence the - 1; the empty list has to be turned away earlier, as its
  // size minus one would wrap to a huge index.
  const auto index = std::uniform_int_distribution<std::size_t>(0, ShortClips.size() - 1)(generator);
  return _soundManager->PlayOnce(ShortClips[index], gameObject()->GetCancellationTokenOnDestroy(), 1.0f);
}

namespace {
const engine::ComponentRegistration<AudioBackgroundController> registration(
    "AudioBackgroundController",
    {engine::Field("ShortClips", &AudioBackgroundController::ShortClips),
     engine::Field("DoNotPlayOftenThenInSec", &AudioBackgroundController::DoNotPlayOftenThenInSec)});
}

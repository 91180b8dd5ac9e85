/*
 * Keeps one music player alive across scenes and swaps its clip when a game scene is entered or
 * left. Scene events only set setpointVolume and start ChangeMusic; Update moves the real volume
 * toward that set point a step per frame, and ChangeMusic waits for the result before it swaps.
 * Without Update running, the fade it waits for would not progress.
 */
#include "src/core/music/audio_manager.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "src/core/music/music_fade.hpp"

namespace {
// Low enough to swap clips unheard.
constexpr float kSwapVolume = 0.05f;

}  // namespace

void AudioManager::Awake() {
  // A copy returns before it subscribes, so scene and settings events reach only the surviving
  // instance.
  if (instance) {
    engine::Destroy(gameObject());
    return;
  }
  instance = engine::Ref<AudioManager>::FromRaw(this);
  engine::DontDestroyOnLoad(gameObject());
  _eventAggregator.SubscribeEvent(this);
}

std::shared_ptr<engine::AudioSource> AudioManager::MusicSource() {
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  return audioSource.Lock();
}

void AudioManager::Start() {
  if (!IsInstance()) return;
  const auto music = MusicSource();
  if (!music) {
    engine::Log::Warning("AudioManager: no AudioSource on " + gameObject()->Path() + "; no music");
    return;
  }
  music->Play();
}

void AudioManager::Update() {
  if (!IsInstance()) return;
  const auto music = MusicSource();
  if (!music) return;
  music->SetVolume(Music::StepVolumeToward(music->Volume(), setpointVolume, volumeChangeSpeed));
}

void AudioManager::OnEventHandler(const Events::GlobalSettingsChanged&) {
  if (const auto music = MusicSource()) Music::ApplySoundSettings(*music);
}

void AudioManager::OnEventHandler(const Events::GameSceneBeingChanged& e) {
  // Counted before ChangeMusic starts, so a fade still waiting from an earlier change sees a newer
  // number and gives up.
  ++_sceneChanges;
  ChangeMusic(e.IsGameScene).Forget();
}

engine::Task<> AudioManager::ChangeMusic(bool isGameScene) {
  setpointVolume = isGameScene ? minVolume : maxVolume;
  if (!SecondAudioClip || !MusicSource()) co_return;
  if (isGameScene) {
    // The wait ends at 0.06 or below, so the fade aims at 0.05 and not at minVolume, which may be
    // set higher and would then never let it end. With a step of 0.005 the volume settles at 0.055
    // at most.
    setpointVolume = kSwapVolume;
    const unsigned change = _sceneChanges;
    auto fadedOut = Music::WaitUntilFadedOut(audioSource, GetCancellationTokenOnDestroy(), _sceneChanges, change);
    if (!co_await fadedOut) co_return;
    const auto music = MusicSource();
    // From one game scene into another the second clip is already playing: the clip to come
    // back to is still the one remembered on the way in.
    if (!_mainAudioClip) _mainAudioClip = music->Clip();
    music->SetClip(SecondAudioClip);
    music->Play();
    setpointVolume = minVolume;
    co_return;
  }
  // Nothing is remembered between menus, or when the fade was overtaken before its swap; the main
  // clip then plays on without a restart. The exchange empties the memory for the next game scene.
  if (_mainAudioClip) {
    const auto music = MusicSource();
    music->SetClip(std::exchange(_mainAudioClip, nullptr));
    music->Play();
  }
}

namespace {
const engine::ComponentRegistration<AudioManager> registration(
    "AudioManager",
    {engine::Field("minVolume", &AudioManager::minVolume), engine::Field("maxVolume", &AudioManager::maxVolume),
     engine::Field("volumeChangeSpeed", &AudioManager::volumeChangeSpeed),
     engine::Field("setpointVolume", &AudioManager::setpointVolume),
     engine::Field("SecondAudioClip", &AudioManager::SecondAudioClip)});
}  // namespace

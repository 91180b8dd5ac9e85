/*
 * Plays one clip in game scenes and another elsewhere, from a single instance that survives scene
 * loads. Scene events set _setpointVolume, and Update steps the source toward it each frame.
 * Entering a game scene waits for that fade before it swaps clips; leaving one swaps at once. Clip
 * changes go through SwitchTo, because Update puts back whatever _currentClip names.
 */
#include "src/core/music/audio_manager2.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/time/wakeups.hpp"
#include "src/core/music/music_fade.hpp"

void AudioManager2::Awake() {
  if (instance) {
    engine::Destroy(gameObject());
    return;
  }
  instance = engine::Ref<AudioManager2>::FromRaw(this);
  engine::DontDestroyOnLoad(gameObject());
  _eventAggregator.SubscribeEvent(this);
}

std::shared_ptr<engine::AudioSource> AudioManager2::MusicSource() {
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  return audioSource.Lock();
}

void AudioManager2::SwitchTo(engine::AudioSource& music, const std::shared_ptr<engine::AudioClip>& clip) {
  // Recorded together with the swap; otherwise the next Update would see a foreign clip and
  // restore the old one.
  _currentClip = clip;
  music.SetClip(clip);
  music.Play();
}

void AudioManager2::Start() {
  if (!IsInstance()) return;
  const auto music = MusicSource();
  if (!music) {
    engine::Log::Warning("AudioManager2: no AudioSource on " + gameObject()->Path() + "; no music");
    return;
  }
  music->Play();
  // Only the first start in the process sets the volume. If a set point exists already, from an
  // earlier instance or a scene event, it stands.
  if (!_setpointVolume) {
    _setpointVolume = MainClipVolume;
    music->SetVolume(MainClipVolume);
  }
}

void AudioManager2::Update() {
  if (!IsInstance() || !_setpointVolume) return;
  const auto music = MusicSource();
  if (!music) return;
  if (_currentClip && music->Clip() != _currentClip) {
    music->SetClip(_currentClip);
    music->Play();
  }
  music->SetVolume(Music::StepVolumeToward(music->Volume(), *_setpointVolume, VolumeChangeSpeed));
  _currentVolume = music->Volume();
  // A fade steps every frame, also while the screen stands still.
  if (_currentVolume != *_setpointVolume) engine::Wakeups::DueIn(0);
}

void AudioManager2::OnEventHandler(const Events::GlobalSettingsChanged&) {
  if (const auto music = MusicSource()) Music::ApplySoundSettings(*music);
}

void AudioManager2::OnEventHandler(const Events::GameSceneBeingChanged& e) {
  // Moves the number on for both directions, so leaving a game scene also ends a fade that is
  // still waiting to enter it.
  ++_sceneChanges;
  if (e.IsGameScene)
    EnterGameScene().Forget();
  else
    LeaveForOtherScene(e.PrevSceneName.starts_with("GameScene"));
}

engine::Task<> AudioManager2::EnterGameScene() {
  _setpointVolume = 0.0f;
  if (!MusicSource()) co_return;
  // The counter goes in twice: by reference as the live value, and by value as the number this
  // change started with. From the default 0.02 the first look passes at once; from 0.4 the fade
  // needs about 68 frames at 0.005 each.
  auto fadedOut = Music::WaitUntilFadedOut(audioSource, GetCancellationTokenOnDestroy(), _sceneChanges, _sceneChanges);
  // After a later scene change the set point belongs to that change, so a stale fade leaves it
  // alone.
  if (!co_await fadedOut) co_return;
  if (SecondAudioClip) SwitchTo(*MusicSource(), SecondAudioClip);
  _setpointVolume = SecondClipVolume;
}

void AudioManager2::LeaveForOtherScene(bool fromGameScene) {
  // Set before the source is looked up, so the class-wide target is right even when this object
  // has none.
  _setpointVolume = MainClipVolume;
  const auto music = MusicSource();
  if (!music) return;
  // From a game scene the menu music starts from silence; between menus it goes on as it was.
  if (fromGameScene)
    music->SetVolume(0.0f);
  else if (_currentVolume)
    music->SetVolume(*_currentVolume);
  // A clip that is already the main one is not restarted, so music runs through from menu to menu.
  if (music->Clip() != MainAudioClip) SwitchTo(*music, MainAudioClip);
}

namespace {
const engine::ComponentRegistration<AudioManager2> registration(
    "AudioManager2", {engine::Field("MainClipVolume", &AudioManager2::MainClipVolume),
                      engine::Field("SecondClipVolume", &AudioManager2::SecondClipVolume),
                      engine::Field("VolumeChangeSpeed", &AudioManager2::VolumeChangeSpeed),
                      engine::Field("MainAudioClip", &AudioManager2::MainAudioClip),
                      engine::Field("SecondAudioClip", &AudioManager2::SecondAudioClip)});
}  // namespace

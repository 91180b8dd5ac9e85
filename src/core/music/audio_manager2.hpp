#pragma once
#include <memory>
#include <optional>

#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/core/events/event_types.hpp"

// The background music across scene loads: MainAudioClip outside the game scenes,
// SecondAudioClip in them, faded out before the swap into a game scene and started from
// silence on the way back. One per process; a copy in a later scene removes itself. The set
// point and the last volume are class-wide, so they outlive an instance.
class AudioManager2 : public engine::Component,
                      public Events::ISubscriber<Events::GlobalSettingsChanged>,
                      public Events::ISubscriber<Events::GameSceneBeingChanged> {
 public:
  float MainClipVolume = 0.02f;
  float SecondClipVolume = 0.4f;
  float VolumeChangeSpeed = 0.005f;
  std::shared_ptr<engine::AudioClip> MainAudioClip;
  std::shared_ptr<engine::AudioClip> SecondAudioClip;

  static engine::Ref<AudioManager2> Instance() { return instance; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEventHandler(const Events::GlobalSettingsChanged& e) override;
  void OnEventHandler(const Events::GameSceneBeingChanged& e) override;

  // The class-wide volumes as a fresh process has them (tests).
  static void ForgetVolumes() {
    _setpointVolume.reset();
    _currentVolume.reset();
  }

 private:
  bool IsInstance() const { return instance.Lock().get() == this; }
  std::shared_ptr<engine::AudioSource> MusicSource();
  void SwitchTo(engine::AudioSource& music, const std::shared_ptr<engine::AudioClip>& clip);
  engine::Task<> EnterGameScene();
  void LeaveForOtherScene(bool fromGameScene);

  std::shared_ptr<engine::AudioClip> _currentClip;
  engine::Ref<engine::AudioSource> audioSource;
  Events::EventAggregator& _eventAggregator = Events::EventAggregator::Instance();
  unsigned _sceneChanges = 0;
  static inline engine::Ref<AudioManager2> instance;
  static inline std::optional<float> _setpointVolume;
  static inline std::optional<float> _currentVolume;
};

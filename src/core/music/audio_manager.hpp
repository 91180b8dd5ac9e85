#pragma once
#include <memory>

#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/core/events/event_types.hpp"

// The background music across scene loads: loud with the main clip in the menus, quiet with
// SecondAudioClip in the game scenes. One per process; a copy in a later scene removes itself.
class AudioManager : public engine::Component,
                     public Events::ISubscriber<Events::GlobalSettingsChanged>,
                     public Events::ISubscriber<Events::GameSceneBeingChanged> {
 public:
  float minVolume = 0.02f;
  float maxVolume = 0.4f;
  float volumeChangeSpeed = 0.005f;
  float setpointVolume = 0.4f;
  std::shared_ptr<engine::AudioClip> SecondAudioClip;

  static engine::Ref<AudioManager> Instance() { return instance; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEventHandler(const Events::GlobalSettingsChanged& e) override;
  void OnEventHandler(const Events::GameSceneBeingChanged& e) override;

 private:
  bool IsInstance() const { return instance.Lock().get() == this; }
  std::shared_ptr<engine::AudioSource> MusicSource();
  engine::Task<> ChangeMusic(bool isGameScene);

  std::shared_ptr<engine::AudioClip> _mainAudioClip;
  engine::Ref<engine::AudioSource> audioSource;
  Events::EventAggregator& _eventAggregator = Events::EventAggregator::Instance();
  unsigned _sceneChanges = 0;
  static inline engine::Ref<AudioManager> instance;
};

#pragma once
#include "engine/core/component.hpp"
#include "src/core/audio/localized_sounds.hpp"
#include "src/core/audio/sound_manager.hpp"

// Says a word in the current language once, shortly after it starts, when voice-over is on.
class PlayTalkOnStart : public engine::Component {
 public:
  LocalizedSounds Talks;
  int SoundDelayInMsec = 0;
  float OnClickSoundVolume = 1;

  void Start() override;
  engine::Task<> Run();

 private:
  SoundManager _soundManager{*this};
};

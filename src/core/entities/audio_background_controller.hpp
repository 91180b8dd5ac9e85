#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "src/core/audio/sound_manager.hpp"

// The scene's player of short background clips ("AudioBackground"): at most one every
// DoNotPlayOftenThenInSec seconds.
class AudioBackgroundController : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::AudioClip>> ShortClips;
  float DoNotPlayOftenThenInSec = 10;

  void Start() override;
  void Update() override;
  engine::Task<> PlayShortClipRandom();

 private:
  std::unique_ptr<SoundManager> _soundManager;
  float _canPlayTimer = 0;
};

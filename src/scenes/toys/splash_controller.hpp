#pragma once
#include <memory>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "src/core/audio/sound_manager.hpp"

// A colour splash whose picture, colour and sound the scene's own wiring sets.
class SplashController : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> Sprites;
  std::shared_ptr<engine::AudioClip> Sound;

  void SetColor(engine::Color color);
  void SetRandomSplash();
  engine::Task<> PlaySound();

 private:
  SoundManager _soundManager{*this};
};

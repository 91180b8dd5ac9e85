#pragma once
#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "src/core/audio/sound_manager.hpp"
#include "src/core/entities/entity_interfaces.hpp"

// A tree with a sound of its own, played when its photo is tapped.
class TreeWithSoundController : public engine::Component, public IEntityWithMainSound {
 public:
  std::shared_ptr<engine::AudioClip> MainSound;

  engine::Task<> PlayMainSound() override;

 private:
  SoundManager _soundManager{*this};
};

#pragma once
#include <memory>

#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/particles/particle_system_renderer.hpp"
#include "engine/render/material.hpp"
#include "src/core/audio/sound_manager.hpp"

// The one particle cloud of the scene: each Run moves it to a burst, dresses its particles in
// the burst's picture and lets it blow for a second.
class ParticleBlastController : public engine::Component {
 public:
  engine::Task<> Run(engine::Vector3 position, std::shared_ptr<engine::Material> material,
                     std::shared_ptr<engine::AudioClip> audioClip);

  void Start() override;

 private:
  SoundManager _soundManager{*this};
  engine::Ref<engine::ParticleSystem> _particleSystem;
  engine::Ref<engine::ParticleSystemRenderer> _particleSystemRenderer;
};

#pragma once
#include <memory>

#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/particles/particle_system.hpp"
#include "src/core/audio/sound_manager.hpp"

// One rocket: Fly sends it to Destination with its flame, nose first when it Rotates, and bursts
// it into its trail after ExplodeDelay, wherever it is by then.
class FireworkRocketController : public engine::Component {
 public:
  engine::Vector3 Destination;
  float Duration = 5;
  float ExplodeDelay = 4;
  bool Rotate = true;
  std::shared_ptr<engine::AudioClip> StartSound;
  std::shared_ptr<engine::AudioClip> ExplodeSound;

  engine::Task<> Fly();

  void Start() override;

 private:
  engine::Ref<engine::ParticleSystem> _particleFire;
  engine::Ref<engine::ParticleSystem> _particleFirework;
  SoundManager _soundManager{*this};
};

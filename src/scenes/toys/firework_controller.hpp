#pragma once
#include <memory>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/particles/particle_system.hpp"
#include "src/core/audio/sound_manager.hpp"

// A fireworks battery: each Explode sets off the next of its particle systems, round and round;
// ExplodeAll is the celebration, a cheer and five bursts.
class FireworkController : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> FireworkSound;
  std::shared_ptr<engine::AudioClip> SuccessSound;
  float FireworkVolume = 1;
  float SuccessVolume = 1;

  engine::Task<> ExplodeAll();
  void Explode();

  void Start() override;

 private:
  SoundManager _soundManager{*this};
  std::vector<engine::Ref<engine::ParticleSystem>> _fireworksParticle;
  int _fireworkIndex = 0;
};

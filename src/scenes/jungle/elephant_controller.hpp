#pragma once
#include "engine/particles/particle_system.hpp"
#include "src/scenes/jungle/jungle_animal_base.hpp"

// Blows bubbles from its trunk for as long as its trumpet lasts.
class ElephantController : public JungleAnimalBase {
 public:
  void Start() override;
  engine::Task<> Talk();

 private:
  engine::Ref<engine::ParticleSystem> _particle;
  engine::Ref<engine::Animator> _animator;
};

#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_PARTICLES
#error "engine/particles/detail/ is private to engine_particles: include its public headers (engine/particles/*.hpp)"
#endif

namespace engine {

class ParticleSystem;

// The particle systems that are active and enabled, advanced once a frame in the Animate phase.
class ParticleRegistry {
 public:
  static void Add(ParticleSystem& system);
  static void Remove(ParticleSystem& system);
  static void AdvanceAll(float seconds);
  static void Clear();
};

}  // namespace engine

#include "engine/particles/detail/particle_registry.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/live_set.hpp"
#include "engine/particles/particle_system.hpp"

namespace engine {
namespace {

LiveSet<ParticleSystem>& Live() {
  static LiveSet<ParticleSystem> live;
  return live;
}

const bool installed =
    (Engine::RegisterModule(
         {"particles",
          [] { Engine::AddPhaseHook(FrameHook::Particles, [] { ParticleRegistry::AdvanceAll(Time::DeltaTime()); }); },
          [] { ParticleRegistry::Clear(); }}),
     true);

}  // namespace

void ParticleRegistry::Add(ParticleSystem& system) { Live().Add(system); }

void ParticleRegistry::Remove(ParticleSystem& system) { Live().Remove(system); }

void ParticleRegistry::AdvanceAll(float seconds) {
  Live().ForEachActive([&](ParticleSystem& item) { item.Advance(seconds); });
}

void ParticleRegistry::Clear() { Live().Clear(); }

}  // namespace engine

/*
 * Holds the live particle systems and advances them all by the frame's delta time from a hook in
 * the Animate phase. The hook is added when the engine installs the "particles" module, and
 * shutting the module down empties the set.
 */
#include "engine/particles/particle_registry.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/live_set.hpp"
#include "engine/particles/particle_system.hpp"

namespace engine {
namespace {

LiveSet<ParticleSystem>& Live() {
  static LiveSet<ParticleSystem> live;
  return live;
}

// After animators and tweens, so particles are born where they left the emitter this frame.
constexpr int kParticlePriority = 20;

// Evaluated during static initialisation for its side effect, the registration; `true` is there
// only to initialise the constant.
const bool installed =
    (Engine::RegisterModule({"particles",
                             [] {
                               Engine::AddPhaseHook(
                                   FramePhase::Animate, [] { ParticleRegistry::AdvanceAll(Time::DeltaTime()); },
                                   kParticlePriority);
                             },
                             [] { ParticleRegistry::Clear(); }}),
     true);

}  // namespace

// The set takes a reference to a system owned elsewhere, so Add is to be paired with Remove before
// that system is destroyed.
void ParticleRegistry::Add(ParticleSystem& system) { Live().Add(system); }

void ParticleRegistry::Remove(ParticleSystem& system) { Live().Remove(system); }

void ParticleRegistry::AdvanceAll(float seconds) {
  Live().ForEachActive([&](ParticleSystem& item) { item.Advance(seconds); });
}

void ParticleRegistry::Clear() { Live().Clear(); }

}  // namespace engine

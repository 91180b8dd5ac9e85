#include "engine/particles/particle_registry.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/particles/particle_system.hpp"

namespace engine {
namespace {

std::vector<Ref<ParticleSystem>>& Live() {
  static std::vector<Ref<ParticleSystem>> live;
  return live;
}

// After animators and tweens, so particles are born where they left the emitter this frame.
constexpr int kParticlePriority = 20;

const bool installed = (Engine::RegisterModule({"particles",
                                                [] {
                                                  Engine::AddPhaseHook(
                                                      FramePhase::Animate, [] { ParticleRegistry::AdvanceAll(Time::DeltaTime()); },
                                                      kParticlePriority);
                                                },
                                                [] { ParticleRegistry::Clear(); }}),
                        true);

}  // namespace

void ParticleRegistry::Add(ParticleSystem& system) {
  auto ref = Ref<ParticleSystem>::FromRaw(&system);
  auto& live = Live();
  if (std::find(live.begin(), live.end(), ref) == live.end()) live.push_back(ref);
}

void ParticleRegistry::Remove(ParticleSystem& system) {
  auto ref = Ref<ParticleSystem>::FromRaw(&system);
  std::erase_if(Live(), [&](const Ref<ParticleSystem>& r) { return r == ref || r.LockAny() == nullptr; });
}

void ParticleRegistry::AdvanceAll(float seconds) {
  const auto snapshot = Live();
  for (const auto& ref : snapshot)
    if (auto system = ref.Lock(); system && system->IsActiveAndEnabled()) system->Advance(seconds);
}

void ParticleRegistry::Clear() { Live().clear(); }

}  // namespace engine

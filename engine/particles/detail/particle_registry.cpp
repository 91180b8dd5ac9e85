/*
 * Keeps the set of live particle systems and hooks them into the engine's frame as the "particles"
 * module. A scene load measures every picture already decoded; each frame then advances the
 * systems and measures at most one more.
 */
#include "engine/particles/detail/particle_registry.hpp"

#include <limits>

#include "engine/core/engine.hpp"
#include "engine/core/live_set.hpp"
#include "engine/core/scene.hpp"
#include "engine/particles/detail/visible_area.hpp"
#include "engine/particles/particle_system.hpp"

namespace engine {
namespace {

LiveSet<ParticleSystem>& Live() {
  static LiveSet<ParticleSystem> live;
  return live;
}

// Kept from Install so that Shutdown can take the scene hook off again.
int g_sceneLoaded = -1;

void Install() {
  // What the render module has decoded by then is measured as the scene loads, the rest a
  // picture a frame after.
  g_sceneLoaded =
      SceneManager::AddSceneLoaded([](Scene&) { MeasureDecodedAhead(std::numeric_limits<std::size_t>::max()); });
  Engine::AddPhaseHook(FrameHook::Particles, [] {
    ParticleRegistry::AdvanceAll(Time::DeltaTime());
    MeasureDecodedAhead(1);
  });
}

// Pending measures are dropped along with the systems, so none carry over into a later Install.
void Shutdown() {
  SceneManager::RemoveSceneLoaded(g_sceneLoaded);
  ParticleRegistry::Clear();
  ForgetMeasuresAhead();
}

// Registers the module during static initialisation; the comma expression only gives the constant
// a value.
const bool installed = (Engine::RegisterModule({"particles", Install, Shutdown}), true);

}  // namespace

void ParticleRegistry::Add(ParticleSystem& system) { Live().Add(system); }

void ParticleRegistry::Remove(ParticleSystem& system) { Live().Remove(system); }

void ParticleRegistry::AdvanceAll(float seconds) {
  Live().ForEachActive([&](ParticleSystem& item) { item.Advance(seconds); });
}

void ParticleRegistry::Clear() { Live().Clear(); }

}  // namespace engine

/*
 * Blows a particle system found under this object at a given place. Start looks up the system and
 * its renderer, and Run relies on both, so Run has to come after Start. Overlapping runs share the
 * same system.
 */
#include "src/scenes/balloons/particle_blast_controller.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "src/core/util/scene_data.hpp"

namespace {
constexpr int kBlowsForMs = 1000;
}  // namespace

void ParticleBlastController::Start() {
  _particleSystem = gameObject()->GetComponentInChildren<engine::ParticleSystem>();
  _particleSystemRenderer = gameObject()->GetComponentInChildren<engine::ParticleSystemRenderer>();
}

engine::Task<> ParticleBlastController::Run(engine::Vector3 position, std::shared_ptr<engine::Material> material,
                                            std::shared_ptr<engine::AudioClip> audioClip) {
  // A null clip means a silent blast. The sound is not awaited and may outlast the cloud.
  if (audioClip) _soundManager.PlayOnce(audioClip, GetCancellationTokenOnDestroy(), 1.0f).Forget();
  // Material and position are set before Play, so that the first particles already have the right
  // look and place.
  SceneData::Require(_particleSystemRenderer, *this, "ParticleSystemRenderer")->SetMaterial(std::move(material));
  transform()->SetPosition(position);
  const auto particles = SceneData::Require(_particleSystem, *this, "ParticleSystem");
  particles->Play();
  auto blowing = engine::DelayTimer(kBlowsForMs);
  co_await blowing;
  if (IsDestroyRequested()) co_return;
  // A later blast may have taken the cloud over meanwhile; this stop ends it too.
  SceneData::Require(_particleSystem, *this, "ParticleSystem")->Stop();
}

namespace {
const engine::ComponentRegistration<ParticleBlastController> registration("ParticleBlastController");
}  // namespace

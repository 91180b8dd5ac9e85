/*
 * Sets off particle systems in turn, singly or as a timed series. Start collects the systems,
 * Explode plays the one at the shared index and moves the index on, and ExplodeAll calls Explode
 * after each pause. Single bursts and celebrations therefore continue the same round.
 */
#include "src/scenes/toys/firework_controller.hpp"

#include <stdexcept>

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "src/core/util/scene_data.hpp"

namespace {
constexpr int kBurstsPerCelebration = 5;
// The pause comes before each burst: the first follows after about 700 ms and the fifth after
// about 3500 ms.
constexpr int kBurstEveryMs = 700;
}  // namespace

void FireworkController::Start() {
  for (const auto& particle : gameObject()->GetComponentsInChildren<engine::ParticleSystem>())
    _fireworksParticle.emplace_back(particle);
}

void FireworkController::Explode() {
  // This check also protects the modulo below, which would divide by zero with an empty list.
  if (_fireworksParticle.empty())
    throw MissingComponentError(SceneData::Describe(*this) + ": there is no particle system to set off");
  _soundManager.PlayOnce(FireworkSound, GetCancellationTokenOnDestroy(), FireworkVolume).Forget();
  const auto index = static_cast<std::size_t>(_fireworkIndex);
  // With three systems the index runs 0, 1, 2 and then 0 again.
  _fireworkIndex = (_fireworkIndex + 1) % static_cast<int>(_fireworksParticle.size());
  SceneData::Require(_fireworksParticle[index], *this, "firework particle system")->Play();
}

engine::Task<> FireworkController::ExplodeAll() {
  // The cheer is not awaited, so the bursts are timed from the start of the celebration.
  _soundManager.PlayOnce(SuccessSound, GetCancellationTokenOnDestroy(), SuccessVolume).Forget();
  for (int i = 0; i < kBurstsPerCelebration; ++i) {
    // This timer is given no cancellation token, so it can end after the object is gone; hence the
    // check before each burst.
    auto wait = engine::DelayTimer(kBurstEveryMs);
    co_await wait;
    // The scene went on without its fireworks.
    if (IsDestroyRequested()) co_return;
    Explode();
  }
}

namespace {
using F = FireworkController;
const engine::ComponentRegistration<F> registration("FireworkController",
                                                    {
                                                        engine::Field("FireworkSound", &F::FireworkSound),
                                                        engine::Field("SuccessSound", &F::SuccessSound),
                                                        engine::Field("FireworkVolume", &F::FireworkVolume),
                                                        engine::Field("SuccessVolume", &F::SuccessVolume),
                                                    });
}  // namespace

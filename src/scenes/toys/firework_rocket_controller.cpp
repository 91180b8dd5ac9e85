/*
 * Plays one rocket's launch, flight and burst as a single coroutine and then destroys the rocket's
 * object. Start looks up the flame and trail particle systems among the children, so it has to run
 * before Fly, which skips whichever of them it cannot lock. The movement tweens run beside the
 * coroutine, and the two delays alone decide when the burst and the removal come.
 */
#include "src/scenes/toys/firework_rocket_controller.hpp"

#include <string_view>

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tweens.hpp"

namespace {
constexpr int kGoneAfterBurstMs = 2000;

// Matches by substring, so a child whose name merely contains the part is enough; the first match
// wins, and no match gives null.
std::shared_ptr<engine::ParticleSystem> FirstNamed(const engine::GameObject& rocket, std::string_view part) {
  for (const auto& particle : rocket.GetComponentsInChildren<engine::ParticleSystem>())
    if (particle->gameObject()->Name().find(part) != std::string::npos) return particle;
  return nullptr;
}
}  // namespace

void FireworkRocketController::Start() {
  _particleFire = FirstNamed(*gameObject(), "Flame");
  _particleFirework = FirstNamed(*gameObject(), "Trail");
}

engine::Task<> FireworkRocketController::Fly() {
  if (const auto fire = _particleFire.Lock()) fire->Play();
  _soundManager.PlayOnce(StartSound, GetCancellationTokenOnDestroy(), 1.0f).Forget();
  const auto rocket = transform();
  // Nothing waits for this tween, so Duration and ExplodeDelay count side by side: with the
  // defaults 5 and 4, the burst comes 4 s into a 5 s flight.
  engine::Tweens::Move(rocket, Destination, Duration);
  if (Rotate) {
    // Forward stays the world's z axis; the nose (its up side) turns towards the destination.
    const auto facing = engine::Quaternion::LookRotation({0, 0, 1}, Destination - rocket->Position());
    engine::Tweens::Rotate(rocket, facing.EulerAngles(), Duration);
  }
  // The delay is in whole milliseconds and the cast drops any fraction: 4 s gives 4000.
  auto flight = engine::DelayTimer(static_cast<int>(ExplodeDelay * 1000));
  co_await flight;
  // The rocket may have been destroyed during the wait, so this check comes before its components
  // are used again.
  if (IsDestroyRequested()) co_return;
  // Only the sprite is hidden; the object lives on for another 2000 ms so that the trail and the
  // explosion sound can play.
  if (const auto renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
  _soundManager.PlayOnce(ExplodeSound, GetCancellationTokenOnDestroy(), 1.0f).Forget();
  if (const auto fire = _particleFire.Lock()) fire->Stop();
  if (const auto firework = _particleFirework.Lock()) firework->Play();
  auto afterglow = engine::DelayTimer(kGoneAfterBurstMs);
  co_await afterglow;
  if (!IsDestroyRequested()) engine::Destroy(gameObject());
}

namespace {
using R = FireworkRocketController;
const engine::ComponentRegistration<R> registration("FireworkRocketController",
                                                    {
                                                        engine::Field("Destination", &R::Destination),
                                                        engine::Field("Duration", &R::Duration),
                                                        engine::Field("ExplodeDelay", &R::ExplodeDelay),
                                                        engine::Field("Rotate", &R::Rotate),
                                                        engine::Field("StartSound", &R::StartSound),
                                                        engine::Field("ExplodeSound", &R::ExplodeSound),
                                                    });
}  // namespace

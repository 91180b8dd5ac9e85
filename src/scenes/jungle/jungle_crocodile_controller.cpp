/*
 * Plays two timed sequences for the crocodile and its bird, chosen in turn by a counter. Each one
 * starts a clip, steps both animators through their states with timers between, returns both to
 * "Empty" and finishes only when its clips have ended.
 */
#include "src/scenes/jungle/jungle_crocodile_controller.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"

void JungleCrocodileController::Start() {
  if (const auto bird = transform()->Find("BirdSmall"))
    _birdAnimator = bird->gameObject()->GetComponent<engine::Animator>();
  _i = 0;
  _animator = GetComponent<engine::Animator>();
  Actions = {Bind(&JungleCrocodileController::MainAnimationAsync)};
}

engine::Task<> JungleCrocodileController::MainAnimationAsync() {
  // The counter moves on before the sequence starts, so a second tap during the first sequence
  // gets the other one.
  const auto chosen = _i;
  _i = static_cast<std::int32_t>(static_cast<std::uint32_t>(_i) + 1u);  // wraps instead of overflowing
  // Parity survives the wrap: 2147483647 is odd and talks, then -2147483648 is even and brings the
  // bird. Odd negatives give -1, which is also not 0.
  if (chosen % 2 == 0) return PlayBirdCleaningTooths();
  return Talk();
}

engine::Task<> JungleCrocodileController::PlayBirdCleaningTooths() {
  PlayState(*this, _birdAnimator, "FlyDown");
  auto flying = PlayClip(OnClickSound2);
  PlayState(*this, _animator, "Open");
  auto landing = engine::DelayTimer(1300);
  co_await landing;
  PlayState(*this, _birdAnimator, "Eat");
  auto eating = PlayClip(OnClickSound1);
  // The mouth stays open for as long as this clip lasts; the other sequence uses a fixed 2300 ms
  // instead.
  co_await eating;
  PlayState(*this, _birdAnimator, "FlyUp");
  PlayState(*this, _animator, "Close");
  auto closing = engine::DelayTimer(1200);
  co_await closing;
  PlayState(*this, _birdAnimator, "Empty");
  PlayState(*this, _animator, "Empty");
  co_await flying;
}

engine::Task<> JungleCrocodileController::Talk() {
  PlayState(*this, _birdAnimator, "FlyAbove");
  auto talking = PlayClip(OnClickSound3);
  PlayState(*this, _animator, "Open");
  auto open = engine::DelayTimer(2300);
  co_await open;
  PlayState(*this, _animator, "Close");
  auto closing = engine::DelayTimer(1200);
  co_await closing;
  PlayState(*this, _birdAnimator, "Empty");
  PlayState(*this, _animator, "Empty");
  // The states take 3500 ms; a longer clip keeps the task running after both animators are back at
  // "Empty".
  co_await talking;
}

namespace {
const engine::ComponentRegistration<JungleCrocodileController, EntityBaseP5> registration(
    "JungleCrocodileController", {
                                     engine::Field("OnClickSound1", &JungleCrocodileController::OnClickSound1),
                                     engine::Field("OnClickSound2", &JungleCrocodileController::OnClickSound2),
                                     engine::Field("OnClickSound3", &JungleCrocodileController::OnClickSound3),
                                 });
}  // namespace

/*
 * Turns the object with a tween while the click sound runs in a parallel task, and ends when both
 * are over. The two delays are independent of each other.
 */
#include "src/core/behaviours/behaviour_rotate.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/async/when_all.hpp"
#include "engine/tween/tweens.hpp"

engine::Task<> BehaviourRotate::Perform(engine::CancellationToken destroyed) {
  auto action = Spin(destroyed);
  auto sound = PlayClickSoundAfter(_soundManager, SoundDelayInMsec, OnClickSound, OnClickSoundVolume, destroyed);
  auto both = engine::WhenAll(std::move(action), std::move(sound));
  co_await both;
}

// The tween is started and left to itself; a timer of the same length then keeps the run going
// until the turn is done. The angle is added to the current one: Count 2 gives -720 degrees, a
// negative Count turns the other way, and 0 turns nothing but still waits out Duration.
engine::Task<> BehaviourRotate::Spin(engine::CancellationToken destroyed) {
  auto rotateDelay = engine::DelayTimer(DelayRotateInMs);
  co_await rotateDelay;
  if (destroyed.IsCancellationRequested()) co_return;
  // Every full turn is made, not the shortest way to the same angle (which is no turn at all).
  engine::Tweens::LocalRotate(transform(), {0, 0, -360.0f * static_cast<float>(Count)}, Duration,
                              engine::RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(engine::Ease::OutFlash);
  TraceStep("rotate", {{"degrees", -360 * Count}, {"seconds", Duration}});
  // Duration is in seconds and the timer takes whole milliseconds, so 1.5 becomes 1500 and any
  // fraction of a millisecond is cut off.
  auto spin = engine::DelayTimer(static_cast<int>(Duration * 1000.0f));
  co_await spin;
}

namespace {
using B = BehaviourRotate;
const engine::ComponentRegistration<B, BehaviourBase> registration(
    "BehaviourRotate", {
                           engine::Field("DelayRotateInMs", &B::DelayRotateInMs),
                           engine::Field("Duration", &B::Duration),
                           engine::Field("Count", &B::Count),
                           engine::Field("SoundDelayInMsec", &B::SoundDelayInMsec),
                           engine::Field("OnClickSoundVolume", &B::OnClickSoundVolume),
                           engine::Field("OnClickSound", &B::OnClickSound),
                       });
}  // namespace

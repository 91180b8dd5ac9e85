/*
 * Answers a touch by pausing in hiding and then turning round, and carries out the dismissal its
 * owner asks for. While _isHidden is set a touch brings a sound and nothing else, so a second one
 * can neither restart the wait nor overwrite the saved velocity. Both waits take the object's
 * destruction token, which is checked again before the body or the object is used.
 */
#include "src/scenes/crawlers/snail_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "src/core/async/uni_task_helper.hpp"

namespace {
constexpr int kHiddenMs = 3000;
constexpr int kLeavingMs = 8000;
constexpr float kLeavingSpeedUp = 10;
}  // namespace

engine::Task<> SnailController::OnClick() {
  if (_isHidden) {
    _soundManager.PlayOnce(WhenHiddenSound, GetCancellationTokenOnDestroy(), 1.0f).Forget();
    return engine::CompletedTask();
  }
  if (HideOnClick) return Hide();
  return WormController::OnClick();
}

engine::Task<> SnailController::Hide() {
  const auto destroyed = GetCancellationTokenOnDestroy();
  _soundManager.PlayOnce(OnClickSound, destroyed, 1.0f).Forget();
  // Read before Stop() sets the velocity to zero; in the other order the snail would come out with
  // nothing to resume.
  _velocity = Body()->Velocity();
  _isHidden = true;
  Stop();
  if (destroyed.IsCancellationRequested()) co_return;
  Animator()->Play("Hide");
  auto wait = UniTaskHelper::DelaySmart(kHiddenMs, destroyed);
  co_await wait;
  _isHidden = false;
  // The snail may have gone meanwhile; the wait then ended early and nothing is left to move.
  if (destroyed.IsCancellationRequested()) co_return;
  // Goes before ChangeDirection(), which negates whatever the body has: -0.5 is restored here and
  // then becomes 0.5.
  Body()->SetVelocity(_velocity);
  Animator()->Play("Main");
  ChangeDirection();
}

engine::Task<> SnailController::Destroy() {
  _destroyInProgress = true;
  const auto destroyed = GetCancellationTokenOnDestroy();
  if (const auto body = Body()) body->SetVelocity(body->Velocity() * kLeavingSpeedUp);
  auto wait = UniTaskHelper::DelaySmart(kLeavingMs, destroyed);
  co_await wait;
  if (destroyed.IsCancellationRequested()) co_return;
  engine::Destroy(gameObject());
}

namespace {
const engine::ComponentRegistration<SnailController, WormController> registration(
    "SnailController", {
                           engine::Field("HideOnClick", &SnailController::HideOnClick),
                           engine::Field("WhenHiddenSound", &SnailController::WhenHiddenSound),
                       });
}  // namespace

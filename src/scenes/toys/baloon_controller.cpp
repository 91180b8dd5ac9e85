/*
 * Runs a balloon from its appearance to its destruction. StartAsync gathers the parts, colours the
 * sprite and after a short delay lets the balloon rise; a click leads to Pop, which hides it,
 * plays the confetti and destroys the object later. The _hidden flag links the two: it stops a
 * second burst and keeps a burst balloon from being launched. Pop needs the references that
 * StartAsync fills before its first wait.
 */
#include "src/scenes/toys/baloon_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "src/core/async/uni_task_helper.hpp"
#include "src/core/input/touch_info.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/scenes/toys/balloon_palette.hpp"

namespace {
constexpr float kShowVolume = 0.2f;
constexpr int kRiseAfterMs = 250;
constexpr int kDestroyAfterBurstMs = 4000;
constexpr char kConfettiPath[] = "FX_ConfettiParticle/Confetti";

// Looks the body up on each call and throws with the balloon's description if there is none, so
// callers can use the result unchecked.
std::shared_ptr<engine::Rigidbody2D> BodyOf(const engine::Component& balloon) {
  auto body = balloon.GetComponent<engine::Rigidbody2D>();
  if (!body) throw MissingComponentError(SceneData::Describe(balloon) + ": there is no Rigidbody2D to fly with");
  return body;
}
}  // namespace

void BaloonController::Start() { StartAsync().Forget(); }

engine::Task<> BaloonController::StartAsync() {
  _animator = GetComponent<engine::Animator>();
  if (const auto confetti = transform()->Find(kConfettiPath))
    _confettiParticle = confetti->gameObject()->GetComponent<engine::ParticleSystem>();
  // Holds the confetti back until Pop plays it.
  SceneData::Require(_confettiParticle, *this, kConfettiPath)->Pause();
  _spriteRenderer = GetComponent<engine::SpriteRenderer>();
  // A random draw overwrites the configured ColorIndex, so the field afterwards names the colour
  // really shown.
  if (RandomColor) ColorIndex = BalloonPalette::DrawIndex();
  SceneData::Require(_spriteRenderer, *this, "SpriteRenderer")->SetColor(BalloonPalette::ColorOf(ColorIndex));
  const auto destroyed = GetCancellationTokenOnDestroy();
  auto showSound = _soundManager.PlayOnce(OnShowSound, destroyed, kShowVolume);
  auto rise = UniTaskHelper::DelaySmart(kRiseAfterMs, destroyed);
  // The sound was started before this delay and is awaited only at the end, so it does not hold up
  // the rise.
  co_await rise;
  if (destroyed.IsCancellationRequested()) co_return;
  // A balloon burst meanwhile has nothing left to fly.
  if (!_hidden) BodyOf(*this)->SetVelocity({0, Strength});
  co_await showSound;
}

engine::Task<> BaloonController::Pop() {
  if (_hidden) co_return;
  // Set before the first wait, so a second tap during the four seconds of confetti returns at
  // once.
  _hidden = true;
  const auto destroyed = GetCancellationTokenOnDestroy();
  // Only the sprite turns transparent; the object must live on, as the confetti is one of its
  // children.
  SceneData::Require(_spriteRenderer, *this, "SpriteRenderer")->SetColor(engine::Color::Clear());
  SceneData::Require(_confettiParticle, *this, kConfettiPath)->Play();
  auto linger = UniTaskHelper::DelaySmart(kDestroyAfterBurstMs, destroyed);
  SceneData::Require(_animator, *this, "Animator")->SetSpeed(0);
  const auto collider = GetComponent<engine::BoxCollider2D>();
  if (!collider) throw MissingComponentError(SceneData::Describe(*this) + ": there is no BoxCollider2D to switch off");
  // The balloon can no longer be seen, so it must not go on colliding while it waits to be
  // destroyed.
  collider->SetEnabled(false);
  auto popSound = _soundManager.PlayOnce(PopSound, destroyed, 1.0f);
  co_await linger;
  // Destruction waits for both tasks, so it comes after the delay or the sound, whichever ends
  // last.
  co_await popSound;
  // If the object is already being destroyed, there is nothing left to destroy here.
  if (destroyed.IsCancellationRequested()) co_return;
  engine::Destroy(gameObject());
}

// Replaces the whole velocity, the rise at Strength included, and drops z because the body is
// two-dimensional.
void BaloonController::ChangeVelocity(engine::Vector3 vector) { BodyOf(*this)->SetVelocity({vector.x, vector.y}); }

void BaloonController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &BaloonController::TouchInspector_OnTouch);
}

void BaloonController::OnDisable() { _onTouch.Reset(); }

void BaloonController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (touchInfo.WasOnlyClicked(*transform())) Pop().Forget();
}

namespace {
using B = BaloonController;
const engine::ComponentRegistration<B> registration("BaloonController",
                                                    {
                                                        engine::Field("PopSound", &B::PopSound),
                                                        engine::Field("OnShowSound", &B::OnShowSound),
                                                        engine::Field("Strength", &B::Strength),
                                                        engine::Field("ColorIndex", &B::ColorIndex),
                                                        engine::Field("RandomColor", &B::RandomColor),
                                                    });
}  // namespace

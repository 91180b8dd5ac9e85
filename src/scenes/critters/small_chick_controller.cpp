/*
 * Runs a chick as a walk interrupted by short actions, picked at random when a timer runs out or
 * started by a touch. Two flags keep these apart: _isRunning covers an idle action and
 * _isOnClickRunning the touch hop, and neither kind starts while the other is on. That matters
 * because the pausing actions save the velocity, change it and write the saved value back, so two
 * overlapping ones would restore each other's altered speeds.
 */
#include "src/scenes/critters/small_chick_controller.hpp"

#include <functional>
#include <random>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/listeners.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/time/time.hpp"
#include "src/core/async/running_flag.hpp"
#include "src/core/async/uni_task_helper.hpp"
#include "src/core/input/touch_inspector.hpp"
#include "src/core/util/scene_data.hpp"
#include "src/scenes/critters/critter_touch.hpp"

float SmallChickController::NextActionDelay() { return static_cast<float>(engine::Random::Range(2, 6)); }

void SmallChickController::Start() {
  _rigidBody = GetComponent<engine::Rigidbody2D>();
  _animator = GetComponent<engine::Animator>();
  _timerToDoActionInSec = NextActionDelay();
  Move();
}

void SmallChickController::OnEnable() {
  _onTouch = TouchInspector::OnTouch.Subscribe(*this, &SmallChickController::TouchInspector_OnTouch);
}

void SmallChickController::OnDisable() { _onTouch.Reset(); }

void SmallChickController::Play(const char* state) {
  if (const auto animator = _animator.Lock()) animator->Play(state);
}

void SmallChickController::Move() {
  SceneData::Require(_rigidBody, *this, "Rigidbody2D")->SetVelocity({-VelocityLeft, 0});
  Play("Walk");
}

void SmallChickController::Update() {
  // The countdown stands still during an action or a hop, so the delay is walking time: with a
  // delay of 3 s, a meal of 1.8 s puts the next action about 4.8 s after the meal began.
  if (_isRunning || _isOnClickRunning) return;
  _timerToDoActionInSec -= engine::Time::DeltaTime();
  if (_timerToDoActionInSec > 0) return;
  RunAnimation().Forget();
  _timerToDoActionInSec = NextActionDelay();
}

engine::Task<> SmallChickController::RunAnimation() {
  if (_isOnClickRunning || _isRunning) co_return;
  using Action = engine::Task<> (SmallChickController::*)();
  // A turn comes with three chances in six.
  static const std::vector<Action> actions{&SmallChickController::Eat,
                                           &SmallChickController::Jump,
                                           &SmallChickController::Blink,
                                           &SmallChickController::ChangeDirection,
                                           &SmallChickController::ChangeDirection,
                                           &SmallChickController::ChangeDirection};
  std::mt19937 generator(engine::Random::NextSeed());
  // The distribution includes both ends, hence size() - 1: indices 0 to 5, with one chance in six
  // each for eating, jumping and blinking.
  const auto index = std::uniform_int_distribution<std::size_t>(0, actions.size() - 1)(generator);
  RunningFlag running(_isRunning);
  auto action = (this->*actions[index])();
  co_await action;
}

engine::Task<> SmallChickController::PauseWalking(float speedFactor, const char* state, int ms) {
  const auto body = SceneData::Require(_rigidBody, *this, "Rigidbody2D");
  const auto destroyed = GetCancellationTokenOnDestroy();
  // Kept as it was before the factor is applied, so the walk resumes at exactly this speed: a jump
  // at 0.8 turns -0.5 into -0.4 for a second, then back to -0.5. A turn made during the pause
  // would be overwritten at the end.
  const engine::Vector2 velocity = body->Velocity();
  body->SetVelocity(velocity * speedFactor);
  Play(state);
  auto pause = UniTaskHelper::DelaySmart(ms, destroyed);
  co_await pause;
  if (destroyed.IsCancellationRequested()) co_return;  // a chick gone meanwhile is left alone
  Play("Walk");
  body->SetVelocity(velocity);
}

engine::Task<> SmallChickController::Eat() { return PauseWalking(0, "Eat", 1800); }

engine::Task<> SmallChickController::Jump() { return PauseWalking(0.8f, "Jump", 1000); }

// Has two stages, one second of "Blink" and two of "Empty", standing still for three seconds in
// all. Each wait is followed by its own check, since the chick may go during either.
engine::Task<> SmallChickController::Blink() {
  const auto body = SceneData::Require(_rigidBody, *this, "Rigidbody2D");
  const auto destroyed = GetCancellationTokenOnDestroy();
  const engine::Vector2 velocity = body->Velocity();
  body->SetVelocity({0, 0});
  Play("Blink");
  auto blink = UniTaskHelper::DelaySmart(1000, destroyed);
  co_await blink;
  if (destroyed.IsCancellationRequested()) co_return;
  Play("Empty");
  auto rest = UniTaskHelper::DelaySmart(2000, destroyed);
  co_await rest;
  if (destroyed.IsCancellationRequested()) co_return;
  Play("Walk");
  body->SetVelocity(velocity);
}

// Done before it returns; it gives back a task so that it fits the same action table as the
// others. The sprite is flipped through its renderer, and without one the chick still turns its
// walk.
engine::Task<> SmallChickController::ChangeDirection() {
  const auto body = SceneData::Require(_rigidBody, *this, "Rigidbody2D");
  body->SetVelocity(body->Velocity() * -1.0f);
  if (const auto renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetFlipX(!renderer->FlipX());
  return engine::CompletedTask();
}

void SmallChickController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
  if (!BeganOn(touchInfo, *transform())) return;
  // A busy chick only makes its sound. A hop begun one second into a meal would save a velocity of
  // 0 and write it back at 2 s, after the meal had restored the walk at 1.8 s, leaving the chick
  // standing.
  if (_isRunning || _isOnClickRunning) {
    _soundManager.PlayOnce(MainSound, GetCancellationTokenOnDestroy(), 1.0f).Forget();
    return;
  }
  TouchReaction().Forget();
}

engine::Task<> SmallChickController::TouchReaction() {
  RunningFlag running(_isOnClickRunning);
  _soundManager.PlayOnce(MainSound, GetCancellationTokenOnDestroy(), 1.0f).Forget();
  auto hop = Jump();
  co_await hop;
}

namespace {
const engine::ComponentRegistration<SmallChickController> registration(
    "SmallChickController", {
                                engine::Field("MainSound", &SmallChickController::MainSound),
                                engine::Field("VelocityLeft", &SmallChickController::VelocityLeft),
                            });
}  // namespace

/*
 * Runs the elephant's tap action: the main sound starts first, the "Talking" state goes with it,
 * and bubbles follow after a short pause and stop when the sound ends. Start finds the parts and
 * puts Talk into Actions.
 */
#include "src/scenes/jungle/elephant_controller.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"

void ElephantController::Start() {
  if (const auto bubbles = transform()->Find("FX_BubbleParticle/Bubbles"))
    _particle = bubbles->gameObject()->GetComponent<engine::ParticleSystem>();
  _animator = GetComponent<engine::Animator>();
  Actions = {Bind(&ElephantController::Talk)};
}

engine::Task<> ElephantController::Talk() {
  auto sound = PlayMainSound();
  PlayState(*this, _animator, "Talking");
  auto pause = engine::DelayTimer(300);
  co_await pause;
  // Called for its throw alone: the elephant may have been destroyed during the pause.
  gameObject();
  if (const auto particle = _particle.Lock()) particle->Play();
  co_await sound;
  // Another tap's sequence may still blow: the first sound to end stops the shared bubbles.
  gameObject();
  if (const auto particle = _particle.Lock()) particle->Stop();
  PlayState(*this, _animator, "Main");
}

namespace {
const engine::ComponentRegistration<ElephantController, EntityBaseP5> registration("ElephantController");
}  // namespace

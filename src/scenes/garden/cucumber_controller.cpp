/*
 * Growing plays the "Jump" state for about 4100 ms with four soft pops over it, and
 * _mainAnimRunning makes a call during that time return at once.
 */
#include "src/scenes/garden/cucumber_controller.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/registry.hpp"

namespace {

engine::Task<> Delay(int ms) {
  auto delay = engine::DelayTimer(ms);
  co_await delay;
}

}  // namespace

engine::Task<> CucumberController::GrowUp() {
  if (_mainAnimRunning) co_return;
  _mainAnimRunning = true;
  PlayState("Jump");
  auto growth = Delay(kGrowthMs);
  auto first = Delay(800);
  co_await first;
  // The pops begin at 800, 1400, 2000 and 2600 ms.
  for (int pop = 0; pop < 4; ++pop) {
    _soundManager.PlayOnce(MainSound, gameObject()->GetCancellationTokenOnDestroy(), 0.4f).Forget();
    auto gap = Delay(600);
    co_await gap;
  }
  // The last gap ends near 800 + 4 * 600 = 3200 ms, so about 900 ms of the growth are left to wait
  // for.
  co_await growth;
  PlayState("Empty");
  _mainAnimRunning = false;
}

namespace {
const engine::ComponentRegistration<CucumberController, EntityBaseP5> registration("CucumberController");
}  // namespace

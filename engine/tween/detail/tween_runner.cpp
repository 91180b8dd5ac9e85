#include "engine/tween/detail/tween_runner.hpp"

#include <utility>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/time/wakeups.hpp"
#include "engine/tween/detail/tween_step.hpp"

namespace engine {
namespace {

struct Running {
  std::shared_ptr<detail::TweenState> state;
  bool fresh = true;  // not stepped yet: its first step takes no time
};

std::vector<Running>& Live() {
  static std::vector<Running> live;
  return live;
}

const bool installed = (Engine::RegisterModule({"tween",
                                                [] {
                                                  Engine::AddPhaseHook(FrameHook::Tweens, [] {
                                                    TweenRunner::StepAll(Time::DeltaTime(), Time::UnscaledDeltaTime());
                                                  });
                                                },
                                                [] { TweenRunner::Shutdown(); }}),
                        true);

}  // namespace

Tween TweenRunner::Start(std::shared_ptr<detail::TweenState> state) {
  Live().push_back({state, true});
  return Tween(std::move(state));
}

void TweenRunner::StepAll(float scaledSeconds, float unscaledSeconds) {
  // Callbacks and resumed sequences may start or kill tweens while we walk: tweens started
  // now get their first step next frame.
  const std::size_t count = Live().size();
  for (std::size_t i = 0; i < count && i < Live().size(); ++i) {
    auto state = Live()[i].state;
    const bool fresh = std::exchange(Live()[i].fresh, false);
    const float seconds = fresh ? 0 : (state->time == TweenTime::Scaled ? scaledSeconds : unscaledSeconds);
    tween_step::Step(*state, seconds);
  }
  std::erase_if(Live(), [](const Running& r) { return !r.state->active; });
  // A tween moves something every frame, or starts after its delay: a resting loop must not
  // wait past it.
  if (!Live().empty()) Wakeups::DueIn(0);
}

void TweenRunner::Shutdown() {
  auto live = std::exchange(Live(), {});
  for (auto& r : live) {
    r.state->shutDown = true;
    tween_step::Finish(*r.state, tween_step::Callback::Skip);
  }
}

std::size_t TweenRunner::RunningCount() { return Live().size(); }

}  // namespace engine

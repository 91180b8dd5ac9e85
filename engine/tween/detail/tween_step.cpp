#include "engine/tween/detail/tween_step.hpp"

#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/math.hpp"
#include "engine/log/log.hpp"

namespace engine::tween_step {
namespace {

// Frame times summed in floats fall a hair short of round durations (100 steps of 0.01 s
// make 0.99999), which would cost a whole extra frame at the end.
constexpr float kEndToleranceSeconds = 1e-4f;

TweenValue Blend(const detail::TweenState& s, const TweenValue& a, const TweenValue& b, float t) {
  TweenValue out = a;
  for (int i = 0; i < s.components; ++i) out[i] = Lerp(a[i], b[i], t);
  return out;
}

}  // namespace

void Begin(detail::TweenState& s) {
  if (s.started) return;
  s.started = true;
  s.from = s.get();
  TweenValue end = s.to;
  if (s.relative)
    for (int i = 0; i < s.components; ++i) end[i] += s.from[i];
  s.end = s.resolveEnd ? s.resolveEnd(s.from, end) : end;
}

TweenValue FinalValue(const detail::TweenState& s) {
  const bool backAtStart = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
  return backAtStart ? s.from : s.end;
}

void Finish(detail::TweenState& s, Callback callback) {
  if (!s.active) return;
  s.active = false;
  if (callback == Callback::Call && s.onComplete) {
    try {
      s.onComplete();
    } catch (const std::exception& e) {
      Log::Exception(std::string("Tween OnComplete: ") + e.what());
    }
  }
  auto waiters = std::exchange(s.waiters, {});
  for (auto h : waiters) h.resume();
}

bool Step(detail::TweenState& s, float seconds) {
  if (!s.active) return false;
  if (!s.targetAlive()) {
    Finish(s, Callback::Skip);
    return false;
  }
  s.elapsed += seconds;
  if (s.elapsed < s.delaySeconds) return true;
  Begin(s);
  const float running = s.elapsed - s.delaySeconds;
  const float duration = s.durationSeconds;
  if (s.loops >= 0 && running + kEndToleranceSeconds >= duration * static_cast<float>(s.loops)) {
    s.set(FinalValue(s));
    Finish(s, Callback::Call);
    return false;
  }
  // Only an endless tween of zero duration gets here with duration 0: it sits at its end.
  const float loop = duration > 0 ? std::floor(running / duration) : 0;
  float t = duration > 0 ? running / duration - loop : 1;
  if (s.loopType == LoopType::Yoyo && static_cast<long long>(loop) % 2 == 1) t = 1 - t;
  s.set(Blend(s, s.from, s.end, Evaluate(s.ease, t, duration, s.amplitude, s.period)));
  return true;
}

}  // namespace engine::tween_step

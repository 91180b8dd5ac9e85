#pragma once
#include <array>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/ease.hpp"

namespace engine {

enum class LoopType { Restart, Yoyo };
enum class TweenTime { Scaled, Unscaled };

using TweenValue = std::array<float, 4>;

namespace detail {

struct TweenState {
  // The target's liveness; the accessors below are only called while it is alive.
  std::function<bool()> targetAlive;
  std::function<TweenValue()> get;
  std::function<void(const TweenValue&)> set;
  // Turns the requested end into the end to reach, from the start value (shortest turns).
  std::function<TweenValue(const TweenValue& from, const TweenValue& to)> resolveEnd;
  int components = 1;

  TweenValue from{};
  TweenValue to{};
  TweenValue end{};
  float durationSeconds = 0;
  float delaySeconds = 0;
  Ease ease = kDefaultEase;
  std::optional<float> amplitude;
  std::optional<float> period;
  bool relative = false;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  TweenTime time = TweenTime::Scaled;
  std::function<void()> onComplete;

  bool started = false;
  bool active = true;
  float elapsed = 0;  // after the delay
  std::vector<std::coroutine_handle<>> waiters;
  bool shutDown = false;
};

}  // namespace detail

// A running change of one value of a target over time, returned by the Tweens functions.
// It starts at its first update (the Animate phase of the frame it was made in, or of the
// next one when made after that phase): the start value is read then, so the options below
// set in the same frame all apply. A zero duration (and no delay) ends in that first update:
// value set, OnComplete called, awaiters resumed, with no frame passing.
// When the target is destroyed first, the tween dies quietly: OnComplete is not called, and
// awaiters resume normally so sequences waiting on it go on.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenState> state) : _state(std::move(state)) {}

  // amplitude: overshoot of Back, swing of Elastic, flash count of Flash; period: seconds of
  // one Elastic swing.
  Tween& SetEase(Ease ease, std::optional<float> amplitude = std::nullopt, std::optional<float> period = std::nullopt);
  Tween& SetDelay(float seconds);
  // The end value becomes an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // loops -1 repeats for ever (and never completes).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetTime(TweenTime time);
  Tween& OnComplete(std::function<void()> callback);

  // Stops the tween; with complete, first jumps to the end value and calls OnComplete.
  void Kill(bool complete = false);
  // True until it completes, is killed or dies with its target.
  bool IsActive() const;
  // Completes when the tween stops for any reason; raises ShutdownError if the frame loop
  // shuts down first.
  Task<> AwaitCompletion() const;

 private:
  std::shared_ptr<detail::TweenState> _state;
};

}  // namespace engine

#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_TWEEN
#error "engine/tween/detail/ is private to engine_tween: include its public headers (engine/tween/*.hpp)"
#endif
#include "engine/tween/tween.hpp"

// How one tween advances; shared by the runner and by Kill.
namespace engine::tween_step {

enum class Callback { Call, Skip };

// Reads the start value and fixes the end value; once per tween.
void Begin(detail::TweenState& s);
TweenValue FinalValue(const detail::TweenState& s);
// Marks the tween done, calls OnComplete when asked, then resumes its awaiters.
void Finish(detail::TweenState& s, Callback callback);
// Advances by `seconds` and applies the value; false once the tween is done.
bool Step(detail::TweenState& s, float seconds);

}  // namespace engine::tween_step

#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_PLATFORM
#error "engine/platform/detail/ is private to engine_platform: include its public headers (engine/platform/*.hpp)"
#endif
#include <functional>

namespace engine {

// Runs `work` on the main thread in a later frame, once `delayMs` of unscaled time have
// passed: how the platform stand-ins deliver answers that a real service sends from elsewhere.
// Nothing runs once the frame loop has shut down; a failure of `work` goes to the handler of
// unobserved failures.
void RunOnMainThreadLater(int delayMs, std::function<void()> work);

}  // namespace engine

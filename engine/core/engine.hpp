#pragma once
#include <functional>

#include "engine/core/frame_order.hpp"
#include "engine/time/time.hpp"

namespace engine {

// The one frame loop. A frame:
//   1 input; 2 start for components that have not started; 3 for each fixed step due:
//   physics-step callbacks, the world step with its contacts, next-physics-step waiters;
//   4 every-frame callbacks in execution order; 5 frame delays, next-frame waiters, timers;
//   6 animation; 7 late-every-frame callbacks; 8 render; 9 end-of-frame waiters, pending
//   destroys, scene activation.
class Engine {
 public:
  // Resets the clock, the project lists and the frame counters.
  static void Init(ClockKind clock, float virtualFrameSeconds = 1.0f / 60.0f);
  // Unloads every scene and unwinds every waiting sequence.
  static void Shutdown();
  static void RunFrame();

  // Runs `run` in the hook's phase, at its row of kFrameOrder. Hooks are cleared by Shutdown.
  static int AddPhaseHook(FrameHook hook, std::function<void()> run);
  static void RemovePhaseHook(int id);

  // Engine modules (render, physics, audio ...) register at static-initialisation time; each
  // Init installs every registered module (in registration order) and Shutdown removes them.
  struct Module {
    const char* name;
    std::function<void()> install;
    std::function<void()> shutdown;
  };
  static void RegisterModule(Module module);

  static void RequestQuit();
  static bool QuitRequested();
};

}  // namespace engine

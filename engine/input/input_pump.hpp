#pragma once
#include <functional>

namespace engine {

// Turns SDL's events into Input events. The only reader of SDL's event queue: the display
// learns of window size changes through the resize handler.
class InputPump {
 public:
  // Call before SDL_Init: one finger must not also arrive as a mouse, nor the mouse as a finger.
  static void ConfigureHints();
  // Drains SDL's queue; call once before each Engine::RunFrame.
  static void Poll();
  // Returns once an event is queued (it stays queued for the next Poll) or the time is up.
  static void WaitForEvent(double seconds);
  // Window size in window coordinates, after each change.
  static void SetResizeHandler(std::function<void(int width, int height)> handler);
};

}  // namespace engine

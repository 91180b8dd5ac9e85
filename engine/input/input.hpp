#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

enum class KeyCode { Escape };

// One finger as the game sees it in this frame. Positions are pixels, bottom-left origin.
struct Touch {
  int fingerId = 0;  // small, reused: the lowest id free when the finger came down
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  Vector2 deltaPosition;  // since the previous frame
};

// What a platform (or a script) reports between frames. `platformFinger` is whatever id the
// source uses for a finger; the game only ever sees the small ids handed out for it.
struct InputEvent {
  enum class Kind { FingerDown, FingerMove, FingerUp, FingerCancel, MouseMove, MouseDown, MouseUp, KeyDown };
  Kind kind = Kind::FingerDown;
  std::int64_t platformFinger = 0;
  Vector2 position;  // fingers and mouse
  int button = 0;    // mouse
  KeyCode key = KeyCode::Escape;
};

// The frame's touches, mouse and keys, read by game code through static accessors. Events
// queued between frames become one frame's state in the Input phase; an event that would hide
// a phase of this frame (a finger lifted in the frame it came down) waits for the next frame,
// so every down, up and key press is seen in a frame of its own.
class Input {
 public:
  static constexpr int kMaxTouches = 10;

  static int TouchCount();
  // Throws std::out_of_range for an index outside 0..TouchCount()-1.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();

  // Button 0 is the primary button; other buttons are never down.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition();

  static bool GetKeyDown(KeyCode key);

  static int ScreenWidth();
  static int ScreenHeight();
  static void SetScreenSize(int width, int height);

  // The one way in for the platform pump and for scripted input alike.
  static void PushEvent(const InputEvent& event);

  // Frame loop side (the Input phase hook), and a clean slate for Engine::Init.
  static void BeginFrame();
  static void Reset();
};

}  // namespace engine

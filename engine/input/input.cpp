/*
 * Turns queued events into one steady input state per frame. PushEvent only queues; BeginFrame
 * ages the previous frame's state, applies events in order and copies the fingers into the view
 * that the accessors read. An event that would hide something this frame already shows stays at
 * the front of the queue and holds back those behind it. All of it lives in the single InputState.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>

#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"

namespace engine {
namespace {

// A runaway source must not grow the queue without end; real input is far below this.
constexpr std::size_t kMaxQueuedEvents = 4096;

// Ties the source's finger id to the touch shown to the game, whose own id is small and reused.
struct Finger {
  std::int64_t platformFinger;
  Touch touch;
};

// The WentDown and WentUp flags last one frame, while mouseHeld and mousePosition carry over until
// an event changes them.
struct InputState {
  std::deque<InputEvent> queue;
  std::vector<Finger> fingers;
  std::vector<Touch> touches;  // the view handed to game code
  bool mouseHeld = false;
  bool mouseWentDown = false;
  bool mouseWentUp = false;
  Vector2 mousePosition;
  bool backWentDown = false;
  bool queueFullWarned = false;
  int screenWidth = 1280;
  int screenHeight = 720;
};

InputState& State() {
  static InputState state;
  return state;
}

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

Finger* FindFinger(std::int64_t platformFinger) {
  for (auto& f : State().fingers)
    if (f.platformFinger == platformFinger) return &f;
  return nullptr;
}

// Ends at the latest when the id equals the number of fingers, as they can't take more ids than
// that. With 0 and 2 in use it gives 1.
int LowestFreeFingerId() {
  const auto& fingers = State().fingers;
  for (int id = 0;; ++id) {
    const bool taken =
        std::any_of(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.touch.fingerId == id; });
    if (!taken) return id;
  }
}

// Applied and Dropped both take the event off the queue; WaitForNextFrame leaves it there and ends
// this frame's reading.
enum class Outcome { Applied, Dropped, WaitForNextFrame };

Outcome ApplyFinger(const InputEvent& e) {
  auto& s = State();
  Finger* finger = FindFinger(e.platformFinger);
  if (e.kind == InputEvent::Kind::FingerDown) {
    // The same platform finger may land again in the frame it was lifted; that waits until the old
    // touch is gone. A second down for a finger still on the screen is dropped.
    if (finger) return IsOver(finger->touch.phase) ? Outcome::WaitForNextFrame : Outcome::Dropped;
    // Fingers lifted this frame still hold their ids until the next one.
    if (static_cast<int>(s.fingers.size()) >= Input::kMaxTouches) return Outcome::Dropped;
    s.fingers.push_back({e.platformFinger, Touch{LowestFreeFingerId(), TouchPhase::Began, e.position, {}}});
    return Outcome::Applied;
  }
  if (!finger || IsOver(finger->touch.phase)) return Outcome::Dropped;
  // The frame in which a finger comes down shows only that, and where it came down.
  if (finger->touch.phase == TouchPhase::Began) return Outcome::WaitForNextFrame;
  auto& t = finger->touch;
  // Adds up over the frame: moves from 10 to 14 and then to 20 give a delta of 10. The position of
  // a lift counts too.
  t.deltaPosition += e.position - t.position;
  t.position = e.position;
  switch (e.kind) {
    case InputEvent::Kind::FingerMove:
      t.phase = TouchPhase::Moved;
      break;
    case InputEvent::Kind::FingerUp:
      t.phase = TouchPhase::Ended;
      break;
    default:
      t.phase = TouchPhase::Canceled;
      break;
  }
  return Outcome::Applied;
}

Outcome ApplyMouse(const InputEvent& e) {
  auto& s = State();
  // Moves have no phase to hide, so they never wait, and only the last position in a frame is
  // seen.
  if (e.kind == InputEvent::Kind::MouseMove) {
    s.mousePosition = e.position;
    return Outcome::Applied;
  }
  if (e.button != 0) return Outcome::Dropped;
  // One button change per frame, so a quick click shows its down in one frame and its up in the
  // next.
  if (s.mouseWentDown || s.mouseWentUp) return Outcome::WaitForNextFrame;
  const bool down = e.kind == InputEvent::Kind::MouseDown;
  // A repeated down, or an up without a down, changes nothing and leaves the position alone too.
  if (down == s.mouseHeld) return Outcome::Dropped;
  s.mousePosition = e.position;
  s.mouseHeld = down;
  (down ? s.mouseWentDown : s.mouseWentUp) = true;
  return Outcome::Applied;
}

Outcome ApplyKey(const InputEvent& e) {
  auto& s = State();
  if (e.key != KeyCode::Escape) return Outcome::Dropped;
  if (s.backWentDown) return Outcome::WaitForNextFrame;
  s.backWentDown = true;
  Trace::Emit("key", {{"key", "back"}});
  return Outcome::Applied;
}

Outcome Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::FingerDown:
    case InputEvent::Kind::FingerMove:
    case InputEvent::Kind::FingerUp:
    case InputEvent::Kind::FingerCancel:
      return ApplyFinger(e);
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::MouseUp:
      return ApplyMouse(e);
    case InputEvent::Kind::KeyDown:
      return ApplyKey(e);
  }
  return Outcome::Dropped;
}

}  // namespace

int Input::TouchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = State().touches;
  if (index < 0 || index >= static_cast<int>(touches.size()))
    throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " outside 0.." +
                            std::to_string(static_cast<int>(touches.size()) - 1));
  return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() { return State().touches; }

bool Input::GetMouseButtonDown(int button) { return button == 0 && State().mouseWentDown; }
bool Input::GetMouseButton(int button) { return button == 0 && State().mouseHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().mouseWentUp; }
Vector2 Input::MousePosition() { return State().mousePosition; }

bool Input::GetKeyDown(KeyCode key) { return key == KeyCode::Escape && State().backWentDown; }

int Input::ScreenWidth() { return State().screenWidth; }
int Input::ScreenHeight() { return State().screenHeight; }
void Input::SetScreenSize(int width, int height) {
  // A size of at least 1 keeps later scaling from working with zero or negative screens.
  State().screenWidth = std::max(1, width);
  State().screenHeight = std::max(1, height);
}

void Input::PushEvent(const InputEvent& event) {
  auto& s = State();
  // When full, the newest event is lost and those already queued stay. The warning comes once
  // until the next BeginFrame.
  if (s.queue.size() >= kMaxQueuedEvents) {
    if (!s.queueFullWarned) Log::Warning("Input: more than 4096 events between two frames; dropping the rest");
    s.queueFullWarned = true;
    return;
  }
  s.queue.push_back(event);
}

void Input::BeginFrame() {
  auto& s = State();
  // Lifted fingers were shown for one frame; removing them before new events are read frees their
  // ids and lets waiting downs in.
  std::erase_if(s.fingers, [](const Finger& f) { return IsOver(f.touch.phase); });
  for (auto& f : s.fingers) {
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaPosition = {};
  }
  // Must be cleared before the queue is read, or a waiting click or key would wait for ever.
  s.mouseWentDown = s.mouseWentUp = s.backWentDown = false;
  s.queueFullWarned = false;
  // Stopping at the first event that must wait keeps the order. A down and up queued together give
  // Began in this frame, Ended in the next, and no touch in the third.
  while (!s.queue.empty()) {
    if (Apply(s.queue.front()) == Outcome::WaitForNextFrame) break;
    s.queue.pop_front();
  }
  s.touches.clear();
  for (const auto& f : s.fingers) s.touches.push_back(f.touch);
}

void Input::Reset() {
  auto& s = State();
  const int width = s.screenWidth, height = s.screenHeight;  // owned by the display
  // Also drops queued events and held fingers and buttons.
  s = InputState{};
  s.screenWidth = width;
  s.screenHeight = height;
}

}  // namespace engine

#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Pins the app to the screen so that a child cannot leave it. The desktop form keeps the state,
// asks for fullscreen while pinned, and its glue refuses to leave (back key, window close)
// while IsPinned().
class ScreenPinning {
 public:
  struct Result {
    bool ok = true;
    std::string error;  // why it failed; empty on success
    explicit operator bool() const { return ok; }
  };

  static Result Pin();
  static Result Unpin();
  static bool IsPinned();

  // Called with true when pinning and false when unpinning; the app wires it to the display.
  static void SetFullscreenHandler(std::function<void(bool fullscreen)> handler);
  // Desktop stand-in: every Pin and Unpin fails with `message` until cleared with nullopt.
  static void SetFailure(std::optional<std::string> message);

  // Unpinned, no failure set.
  static void Reset();
};

}  // namespace engine

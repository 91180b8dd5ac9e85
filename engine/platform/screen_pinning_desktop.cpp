/*
 * Keeps the pinned flag, an optional forced failure and the fullscreen handler in one state; Pin
 * and Unpin both pass through Change.
 */
#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"
#include "engine/platform/screen_pinning.hpp"

namespace engine {
namespace {

struct PinningState {
  bool pinned = false;
  std::optional<std::string> failure;
  std::function<void(bool)> fullscreen;
};

PinningState& State() {
  static PinningState state;
  return state;
}

ScreenPinning::Result Change(bool pin) {
  auto& s = State();
  const char* action = pin ? "pin" : "unpin";
  // Tested first, so a forced failure also hits a call that would change nothing, and neither the
  // flag nor the handler is touched.
  if (s.failure) {
    Log::Error(std::string("Screen pinning: ") + action + " failed: " + *s.failure);
    Trace::Emit("pinning", {{"action", action}, {"error", *s.failure}});
    return {false, *s.failure};
  }
  Trace::Emit("pinning", {{"action", action}});
  // A second Pin is traced and succeeds without calling the handler again.
  if (s.pinned == pin) return {};
  // Set before the handler runs, so IsPinned gives the new state inside it.
  s.pinned = pin;
  if (s.fullscreen) s.fullscreen(pin);
  return {};
}

}  // namespace

ScreenPinning::Result ScreenPinning::Pin() { return Change(/*pin=*/true); }
ScreenPinning::Result ScreenPinning::Unpin() { return Change(/*pin=*/false); }
bool ScreenPinning::IsPinned() { return State().pinned; }

void ScreenPinning::SetFullscreenHandler(std::function<void(bool)> handler) { State().fullscreen = std::move(handler); }

void ScreenPinning::SetFailure(std::optional<std::string> message) { State().failure = std::move(message); }

// The handler is kept, so its wiring outlasts a reset.
void ScreenPinning::Reset() {
  auto& s = State();
  s.pinned = false;
  s.failure.reset();
}

}  // namespace engine

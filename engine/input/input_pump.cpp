/*
 * Carries SDL's events to the engine. Poll drains SDL's queue through Translate, which skips
 * synthetic duplicates, converts positions to game pixels and pushes them to Input, where they
 * wait for the next BeginFrame. Quit requests go to Engine, and size changes to the handler, if
 * one is set.
 */
#include "engine/input/input_pump.hpp"

#include <SDL.h>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"

namespace engine {
namespace {

// Empty until SetResizeHandler is called, so it is tested before each call: calling an empty
// std::function throws.
std::function<void(int, int)>& ResizeHandler() {
  static std::function<void(int, int)> handler;
  return handler;
}

// SDL's window coordinates (top-left origin) in the game's pixels (bottom-left origin); the
// two differ on high-density screens, where the drawable is larger than the window.
Vector2 MouseToScreen(Uint32 windowId, int x, int y) {
  // The scale stays 1 if the window is unknown or has no size. For a 640x360 window on a 1280x720
  // screen it is 2, so (100, 50) becomes (200, 620).
  float scaleX = 1.0f, scaleY = 1.0f;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0) {
      scaleX = static_cast<float>(Input::ScreenWidth()) / static_cast<float>(w);
      scaleY = static_cast<float>(Input::ScreenHeight()) / static_cast<float>(h);
    }
  }
  return {static_cast<float>(x) * scaleX, static_cast<float>(Input::ScreenHeight()) - static_cast<float>(y) * scaleY};
}

// SDL gives finger positions as 0 to 1 from the top left: (0.25, 0.25) on 1280x720 becomes (320,
// 540).
Vector2 FingerToScreen(float normalisedX, float normalisedY) {
  return {normalisedX * static_cast<float>(Input::ScreenWidth()),
          (1.0f - normalisedY) * static_cast<float>(Input::ScreenHeight())};
}

void PushFinger(InputEvent::Kind kind, const SDL_TouchFingerEvent& f) {
  InputEvent e;
  e.kind = kind;
  e.platformFinger = static_cast<std::int64_t>(f.fingerId);
  e.position = FingerToScreen(f.x, f.y);
  Input::PushEvent(e);
}

void PushMouseButton(InputEvent::Kind kind, const SDL_MouseButtonEvent& b) {
  InputEvent e;
  e.kind = kind;
  // SDL counts buttons from 1 with the middle as 2; here left is 0, right is 1 and the rest are 2.
  e.button = b.button == SDL_BUTTON_LEFT ? 0 : b.button == SDL_BUTTON_RIGHT ? 1 : 2;
  e.position = MouseToScreen(b.windowID, b.x, b.y);
  Input::PushEvent(e);
}

// SDL's own duplicates of one device as the other, in case a platform ignores the hints.
bool IsSynthetic(const SDL_Event& event) {
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return event.tfinger.touchId == SDL_MOUSE_TOUCHID;
    case SDL_MOUSEMOTION:
      return event.motion.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.which == SDL_TOUCH_MOUSEID;
    default:
      return false;
  }
}

void Translate(const SDL_Event& event) {
  if (IsSynthetic(event)) return;
  switch (event.type) {
    case SDL_FINGERDOWN:
      PushFinger(InputEvent::Kind::FingerDown, event.tfinger);
      break;
    case SDL_FINGERMOTION:
      PushFinger(InputEvent::Kind::FingerMove, event.tfinger);
      break;
    case SDL_FINGERUP:
      PushFinger(InputEvent::Kind::FingerUp, event.tfinger);
      break;
    case SDL_MOUSEMOTION: {
      InputEvent e;
      e.kind = InputEvent::Kind::MouseMove;
      e.position = MouseToScreen(event.motion.windowID, event.motion.x, event.motion.y);
      Input::PushEvent(e);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      PushMouseButton(InputEvent::Kind::MouseDown, event.button);
      break;
    case SDL_MOUSEBUTTONUP:
      PushMouseButton(InputEvent::Kind::MouseUp, event.button);
      break;
    case SDL_KEYDOWN:
      // A held key repeats its down event, and each repeat would count as a new press.
      if (event.key.repeat) break;
      // Android's back button arrives as SDLK_AC_BACK and shares one key with Escape.
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyDown;
        e.key = KeyCode::Escape;
        Input::PushEvent(e);
      }
      break;
    case SDL_QUIT:
      Engine::RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && ResizeHandler())
        ResizeHandler()(event.window.data1, event.window.data2);
      break;
    default:
      break;
  }
}

}  // namespace

void InputPump::ConfigureHints() {
  // Stops SDL from reporting touches as mouse events and the reverse, which would give one press
  // twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void InputPump::WaitForEvent(double seconds) {
  // With a null event SDL leaves what arrived in its queue for Poll. The time is cut to whole
  // milliseconds, so 0.0169 waits up to 16.
  if (seconds > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0));
}

void InputPump::Poll() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event);
}

void InputPump::SetResizeHandler(std::function<void(int width, int height)> handler) {
  // Replaces any earlier handler; an empty one turns resize calls off.
  ResizeHandler() = std::move(handler);
}

}  // namespace engine

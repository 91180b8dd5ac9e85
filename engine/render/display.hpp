#pragma once
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/renderer_choice.hpp"

namespace engine {

struct DisplayOptions {
  // An SDL software renderer drawing into memory: no window, no display needed.
  bool headless = false;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string title;  // the window's, given by the app
  bool vsync = true;
  // A window's renderer; headless always draws with the software one.
  RendererChoice renderer = RendererChoice::Automatic;
};

// The one window (or in-memory surface) the frame is drawn to. Sizes are in pixels.
class Display {
 public:
  // False (and an error logged) when no window or renderer could be made.
  static bool Open(const DisplayOptions& options);
  static void Close();
  static bool IsOpen();
  static bool IsHeadless();

  // The open display's size; before any display opens, the size a default one would have.
  static int Width();
  static int Height();
  // The shapes of screen the scenes are laid out for, from a tablet to the longest phone.
  static constexpr float kNarrowestAspect = 4.0f / 3.0f;
  static constexpr float kWidestAspect = 21.0f / 9.0f;
  // The centred part of the display that the game draws to (pixels, bottom-left origin): the
  // whole display unless its shape lies outside those bounds, when bars fill the rest, so that
  // a portrait window shows the landscape scene whole instead of a sliver of it.
  static Rect GameRect();
  // Headless: a new surface of this size. With a window: resizes the window.
  static void SetSize(int width, int height);
  // A window fills the screen or goes back to its size; headless, nothing to do.
  static void SetFullscreen(bool fullscreen);
  // The window was resized to this size (from its window event).
  static void HandleResize(int width, int height);

  // Draws the next frame even if nothing seems to have changed.
  static void RequestRedraw();
  // Headless runs draw only frames that someone will look at (a screenshot, a benchmark).
  static void SetDrawNeeded(bool needed);
  static bool DrawNeeded();
  // Frames actually drawn since the display opened.
  static long long FramesDrawn();

  // Writes the current picture as PNG; false (and an error logged) when there is no display
  // or the file cannot be written.
  static bool SaveScreenshot(const std::string& path);
};

}  // namespace engine

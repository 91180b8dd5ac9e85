#pragma once
#include <functional>

#include "engine/render/draw_context.hpp"

namespace engine {

// What is drawn on top of the world each frame (the UI, stand-in ads), with vertex positions
// in screen pixels, bottom-left origin. Lower order draws first. Overlays are drawn even
// without a camera.
class ScreenOverlay {
 public:
  using Drawer = std::function<void(DrawContext& context)>;
  static int Add(Drawer drawer, int order = 0);
  static void Remove(int id);
  static bool Empty();
  // Called by the frame drawer after the world.
  static void DrawAll(DrawContext& context);
};

}  // namespace engine

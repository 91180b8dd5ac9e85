#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_RENDER
#error "engine/render/detail/ is private to engine_render: include its public headers (engine/render/*.hpp)"
#endif

namespace engine::sdl {

// While the camera zooms, every sprite changes size every frame, so each would be scaled on
// the fly. Drawn at a step of a fixed ladder of scales instead, the same few sizes come back
// in every zoom and their copies can be kept; the picture of the view at that step is then
// stretched the little way to the camera's scale. At rest the view is drawn as it is.
class ZoomSteps {
 public:
  static constexpr int kStepsPerDoubling = 8;  // steps about 9% apart

  // How much the picture drawn at the step below `scale` (pixels per world unit) must be
  // stretched: 1 at rest, from 1 to one step while the scale changes from frame to frame.
  float Next(float scale);
  // True for the first frame at rest after a zoom: what it shows now holds for a while.
  bool JustSettled() const { return _justSettled; }
  void Reset() { *this = {}; }

 private:
  bool _seen = false;
  bool _zoomed = false;  // in the frame before
  bool _justSettled = false;
  float _lastScale = 0;
};

}  // namespace engine::sdl

#pragma once

namespace engine::ui {

// Turns this frame's touches and mouse into taps and drags on the UI. It reads Input on its
// own, so the world's touch handling sees the same touches. Each pointer (finger or mouse)
// presses what it came down on; lifted over the same selectable without having moved far, it
// clicks it (traced as `ui_click`); moved far, it drags the scroll view it came down in.
class UiEvents {
 public:
  // Once per frame, after the input phase.
  static void Process();
  static void Reset();
};

}  // namespace engine::ui

#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine::ui {

// The rectangle of a UI element, relative to its parent's: anchors (0..1 of the parent) give
// the corners, SizeDelta (reference units) what the rectangle adds to the anchors' span, and
// AnchoredPosition (reference units) moves the pivot from the anchors' pivot point. The
// object's local scale scales the rectangle about its pivot, and its children with it.
class RectTransform : public Component {
 public:
  Vector2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 v) { _anchorMin = v; }
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 v) { _anchorMax = v; }
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 v) { _pivot = v; }
  Vector2 AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 v) { _sizeDelta = v; }

  // In screen pixels, bottom-left origin: from the parent's rectangle (a canvas's is the
  // screen) and the canvas scale.
  Rect ScreenRect() const;
  // The same from a known parent rectangle and pixels per reference unit.
  Rect RectIn(Rect parent, float scale) const;

 private:
  friend struct RectTransformFields;
  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100, 100};
};

// The rectangle and scale an object's UI children are laid out in: a canvas gives the screen,
// a RectTransform its own rectangle, anything else (or no parent) the screen at scale 1.
struct UiFrame {
  Rect rect;
  float scale = 1;
};
UiFrame FrameOf(const GameObject& object);

}  // namespace engine::ui

#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

// A scroll view: its own rectangle is the viewport, Content the larger rectangle that a drag
// moves inside it. What lies outside the viewport is not drawn and cannot be tapped. The
// content never leaves the viewport's edges.
class ScrollRect : public Component {
 public:
  const Ref<RectTransform>& Content() const { return _content; }
  void SetContent(Ref<RectTransform> content) { _content = std::move(content); }
  bool Horizontal() const { return _horizontal; }
  bool Vertical() const { return _vertical; }

  // 0..1 per axis: 0 shows the content's left (bottom) edge, 1 its right (top) edge. An axis
  // whose content fits the viewport reads 0. Values outside 0..1 are clamped.
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

  // Moves the content with a finger, along the enabled axes; screen pixels.
  void Drag(Vector2 deltaPixels);

 private:
  friend struct ScrollRectFields;
  Ref<RectTransform> _content;
  bool _horizontal = true;
  bool _vertical = true;
};

}  // namespace engine::ui

#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/draw_context.hpp"

namespace engine::ui {

// What a UI element draws and where a tap can land. Subclasses add their triangles in
// screen pixels (bottom-left origin) for the rectangle they are given.
class Graphic : public Component {
 public:
  engine::Color GetColor() const { return _color; }
  void SetColor(engine::Color color) { _color = color; }
  // False lets taps pass through to what lies below.
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }
  // A multiplier its owner's widgets set (a toggle shows or hides its check mark with it).
  float RendererAlpha() const { return _rendererAlpha; }
  void SetRendererAlpha(float alpha) { _rendererAlpha = alpha; }

  virtual void Draw(DrawContext& context, const struct UiDrawArgs& args) const = 0;

 private:
  friend struct GraphicFields;
  engine::Color _color = engine::Color::White();
  bool _raycastTarget = true;
  float _rendererAlpha = 1;
};

// Where and how one graphic draws this frame.
struct UiDrawArgs {
  Rect rect;            // screen pixels, bottom-left origin
  float scale = 1;      // pixels per reference unit
  engine::Color color;  // GetColor() with the tint and alpha of its state and groups applied
  Rect clip;            // nothing outside is drawn (a scroll view's viewport, or the screen)
};

// Two triangles of one texture (or plain colour) for a screen rectangle, cut to `clip`;
// uv v = 0 at the top.
void AddUiQuad(DrawContext& context, const std::shared_ptr<const engine::Image>& texture, Rect rect, Rect uv,
               engine::Color color, Rect clip);

// The overlap of two rectangles (empty when they do not meet).
Rect Intersect(Rect a, Rect b);

}  // namespace engine::ui

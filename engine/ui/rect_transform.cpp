/*
 * Resolves a UI element's rectangle in screen pixels by recursing up the parents. FrameOf climbs
 * until it meets a canvas or the root, and on the way back each RectTransform applies RectIn to
 * the frame its parent returned. The results are not stored here, so a changed anchor or scale
 * shows at the next call.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/display.hpp"
#include "engine/ui/canvas.hpp"

namespace engine::ui {

struct RectTransformFields {
  static std::vector<FieldInfo> Get() {
    return {Field("AnchorMin", &RectTransform::_anchorMin), Field("AnchorMax", &RectTransform::_anchorMax),
            Field("Pivot", &RectTransform::_pivot), Field("AnchoredPosition", &RectTransform::_anchoredPosition),
            Field("SizeDelta", &RectTransform::_sizeDelta)};
  }
};

// With parent {0, 0, 200, 100}, default anchors and pivot, SizeDelta {50, 20}, AnchoredPosition
// {10, 0}, scale 2 and local scale 1, the size is 100x40, the pivot lands on {120, 50} and the
// result is {70, 30, 100, 40}.
Rect RectTransform::RectIn(Rect parent, float scale) const {
  const Vector2 lo{parent.x + parent.width * _anchorMin.x, parent.y + parent.height * _anchorMin.y};
  const Vector2 hi{parent.x + parent.width * _anchorMax.x, parent.y + parent.height * _anchorMax.y};
  const Vector3 localScale = transform()->LocalScale();
  const Vector2 size{(hi.x - lo.x + _sizeDelta.x * scale) * localScale.x,
                     (hi.y - lo.y + _sizeDelta.y * scale) * localScale.y};
  const Vector2 pivotPoint{lo.x + (hi.x - lo.x) * _pivot.x + _anchoredPosition.x * scale,
                           lo.y + (hi.y - lo.y) * _pivot.y + _anchoredPosition.y * scale};
  return {pivotPoint.x - size.x * _pivot.x, pivotPoint.y - size.y * _pivot.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const { return FrameOf(*gameObject()).rect; }

UiFrame FrameOf(const GameObject& object) {
  // Tested first, so a RectTransform on the canvas's own object has no effect on the frame.
  if (auto canvas = object.GetComponent<Canvas>()) return {canvas->ScreenRect(), canvas->ScaleFactor()};
  const auto parent = object.transform()->Parent();
  const UiFrame outer = parent ? FrameOf(*parent->gameObject()) : UiFrame{Display::GameRect(), 1.0f};
  if (auto rect = object.GetComponent<RectTransform>()) return {rect->RectIn(outer.rect, outer.scale), outer.scale};
  // An object with neither component hands its parent's frame on unchanged.
  return outer;
}

namespace {
const ComponentRegistration<RectTransform> registration("RectTransform", RectTransformFields::Get());
}  // namespace

}  // namespace engine::ui

/*
 * Walks an object's active children in sibling order and writes each one's anchors and anchored
 * position, moving a running offset on by the child's size plus the spacing. The two subclasses
 * differ only in the axis that this offset runs along.
 */
#include "engine/ui/layout_group.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

struct LayoutGroupFields {
  static std::vector<FieldInfo> Get() {
    return {Field("Spacing", &LayoutGroup::_spacing), Field("Padding", &LayoutGroup::_padding)};
  }
};

namespace {
const ComponentRegistration<LayoutGroup> base("LayoutGroup", LayoutGroupFields::Get());
const ComponentRegistration<HorizontalLayoutGroup, LayoutGroup> horizontal("HorizontalLayoutGroup");
const ComponentRegistration<VerticalLayoutGroup, LayoutGroup> vertical("VerticalLayoutGroup");
}  // namespace

void LayoutGroup::Arrange() const {
  const bool vertical = IsVertical();
  // Distance from the top-left corner along the layout's axis.
  float along = vertical ? _padding.Top : _padding.Left;
  for (const auto& child : transform()->Children()) {
    if (!child->ActiveSelf()) continue;
    const auto rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    const Vector2 size = rect->SizeDelta();
    const Vector2 pivot = rect->Pivot();
    // With both anchors on one point their span is zero, so SizeDelta alone gives the child's
    // size.
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    const float left = vertical ? _padding.Left : along;
    const float top = vertical ? along : _padding.Top;
    // Anchored y grows upwards, so the distance down is negated. A 100x40 child with pivot 0.5,
    // left 10 and top 20 gets {60, -40}.
    rect->SetAnchoredPosition({left + pivot.x * size.x, -(top + (1 - pivot.y) * size.y)});
    along += (vertical ? size.y : size.x) + _spacing;
  }
}

}  // namespace engine::ui

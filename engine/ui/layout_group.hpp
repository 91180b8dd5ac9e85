#pragma once
#include "engine/core/component.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine::ui {

// Places the active children that have a RectTransform one after another in sibling order,
// each at its own size, from the top-left corner inside Padding, Spacing apart (reference
// units). It sets the children's anchors to its top-left corner. Applied each frame before
// the UI is drawn or tapped.
class LayoutGroup : public Component {
 public:
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { _spacing = spacing; }
  RectOffset Padding() const { return _padding; }
  void SetPadding(RectOffset padding) { _padding = padding; }

  virtual void Arrange() const;

 protected:
  virtual bool IsVertical() const = 0;

 private:
  friend struct LayoutGroupFields;
  float _spacing = 0;
  RectOffset _padding;
};

class HorizontalLayoutGroup : public LayoutGroup {
 protected:
  bool IsVertical() const override { return false; }
};

class VerticalLayoutGroup : public LayoutGroup {
 protected:
  bool IsVertical() const override { return true; }
};

}  // namespace engine::ui

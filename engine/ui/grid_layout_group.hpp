#pragma once
#include "engine/core/math.hpp"
#include "engine/ui/layout_group.hpp"

namespace engine::ui {

// Places the active children that have a RectTransform in rows of at most MaxPerRow, in
// sibling order, each row centred and the rows together centred in the group's rectangle
// inside Padding, Spacing apart. Every child gets CellSize (reference units), shrunk evenly when the rows
// would not fit the rectangle, so a new child never pushes the others off the screen.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 CellSize() const { return _cellSize; }
  void SetCellSize(Vector2 size) { _cellSize = size; }
  int MaxPerRow() const { return _maxPerRow; }
  void SetMaxPerRow(int count) { _maxPerRow = count; }

  void Arrange() const override;

 protected:
  bool IsVertical() const override { return false; }

 private:
  friend struct GridLayoutGroupFields;
  Vector2 _cellSize{200, 200};
  int _maxPerRow = 4;
};

}  // namespace engine::ui

#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine::ui {

// A screen-space canvas: the root of a UI tree (the object named "Canvas" in scene files).
// Sizes below it are in reference units; one reference unit is ScaleFactor() pixels, chosen
// from the screen as a blend of matching its width and its height, so any aspect works.
class Canvas : public Component {
 public:
  Vector2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
  // 0 matches the width, 1 the height; blended in log space between.
  float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }
  // Canvases draw in this order (lower first); hits test the last drawn first.
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  void OnEnable() override;
  void OnDisable() override;

  float ScaleFactor() const;
  // The display's game rect (Display::GameRect), in pixels with a bottom-left origin.
  Rect ScreenRect() const;

  // Enabled canvases on active objects, by sorting order, then the order they were enabled in.
  static std::vector<std::shared_ptr<Canvas>> AllInDrawOrder();
  // The screen's pixel size the UI lays out for.
  static Vector2 ScreenSize();

 private:
  friend struct CanvasFields;
  Vector2 _referenceResolution{1280, 720};
  float _matchWidthOrHeight = 0.5f;
  int _sortingOrder = 0;
};

}  // namespace engine::ui

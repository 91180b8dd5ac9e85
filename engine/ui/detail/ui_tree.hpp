#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_UI
#error "engine/ui/detail/ is private to engine_ui: include its public headers (engine/ui/*.hpp)"
#endif
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/canvas_group.hpp"

namespace engine::ui {

// One active UI object as this frame sees it.
struct UiNode {
  std::shared_ptr<GameObject> object;
  Rect rect;        // screen pixels
  float scale = 1;  // pixels per reference unit
  GroupState group;
  Rect clip;  // the viewports of the scroll views it lies in
};

// Every active object under every root canvas, in drawing order: canvases by sorting order,
// each depth first in sibling order (later siblings on top). Layout groups arrange their
// children on the way.
std::vector<UiNode> CollectUi();

// The topmost node under a screen point that catches taps: a selectable's hit area, or a
// graphic that is a raycast target; nodes whose groups let taps through are skipped.
const UiNode* RaycastUi(const std::vector<UiNode>& nodes, Vector2 screenPoint);

}  // namespace engine::ui

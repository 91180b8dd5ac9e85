#pragma once
#ifndef TAPFARM_INSIDE_ENGINE_UI
#error "engine/ui/detail/ is private to engine_ui: include its public headers (engine/ui/*.hpp)"
#endif
#include <vector>

#include "engine/render/draw_context.hpp"
#include "engine/ui/detail/ui_tree.hpp"

namespace engine::ui {

// Adds the triangles of every enabled graphic of `nodes`, in order, in screen pixels with a
// bottom-left origin.
void DrawUi(DrawContext& context, const std::vector<UiNode>& nodes);

}  // namespace engine::ui

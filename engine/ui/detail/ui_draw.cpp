#include "engine/ui/detail/ui_draw.hpp"

#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void DrawUi(DrawContext& context, const std::vector<UiNode>& nodes) {
  for (const auto& node : nodes) {
    if (node.group.alpha <= 0 || node.clip.width <= 0 || node.clip.height <= 0) continue;
    Color tint = Color::White();
    if (auto selectable = node.object->GetComponent<Selectable>(); selectable && selectable->Enabled())
      tint = selectable->CurrentTint();
    for (const auto& graphic : node.object->GetComponents<Graphic>()) {
      if (!graphic->Enabled()) continue;
      Color color = Multiply(graphic->GetColor(), tint);
      color.a *= node.group.alpha * graphic->RendererAlpha();
      if (color.a <= 0) continue;
      graphic->Draw(context, {node.rect, node.scale, color, node.clip});
    }
  }
}

}  // namespace engine::ui

#include "engine/ui/scroll_rect.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"

namespace engine::ui {

struct ScrollRectFields {
  static std::vector<FieldInfo> Get() {
    return {Field("Content", &ScrollRect::_content), Field("Horizontal", &ScrollRect::_horizontal),
            Field("Vertical", &ScrollRect::_vertical)};
  }
};

namespace {

// Position on one axis: how far the viewport start is past the content start, of the part
// of the content that does not fit.
float AxisPosition(float viewStart, float viewLength, float contentStart, float contentLength) {
  const float hidden = contentLength - viewLength;
  return hidden > 0 ? (viewStart - contentStart) / hidden : 0.0f;
}

}  // namespace

Vector2 ScrollRect::NormalizedPosition() const {
  const auto content = _content.Lock();
  if (!content) return {};
  const Rect view = FrameOf(*gameObject()).rect;
  const Rect c = content->ScreenRect();
  return {AxisPosition(view.x, view.width, c.x, c.width), AxisPosition(view.y, view.height, c.y, c.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  const auto content = _content.Lock();
  if (!content) return;
  const Rect view = FrameOf(*gameObject()).rect;
  const Rect c = content->ScreenRect();
  const float scale = FrameOf(*gameObject()).scale;
  if (scale <= 0) return;
  // The content start that gives `t` on one axis; a fitting axis stays where it is.
  const auto shift = [](float t, float viewStart, float viewLength, float contentStart, float contentLength) {
    const float hidden = contentLength - viewLength;
    if (hidden <= 0) return 0.0f;
    return (viewStart - std::clamp(t, 0.0f, 1.0f) * hidden) - contentStart;
  };
  const Vector2 delta{shift(position.x, view.x, view.width, c.x, c.width),
                      shift(position.y, view.y, view.height, c.y, c.height)};
  content->SetAnchoredPosition(content->AnchoredPosition() + delta / scale);
}

void ScrollRect::Drag(Vector2 deltaPixels) {
  const auto content = _content.Lock();
  if (!content) return;
  const UiFrame frame = FrameOf(*gameObject());
  if (frame.scale <= 0) return;
  const Rect c = content->ScreenRect();
  // Only an axis whose content is larger than the viewport scrolls.
  const Vector2 move{_horizontal && c.width > frame.rect.width ? deltaPixels.x : 0.0f,
                     _vertical && c.height > frame.rect.height ? deltaPixels.y : 0.0f};
  content->SetAnchoredPosition(content->AnchoredPosition() + move / frame.scale);
  SetNormalizedPosition(NormalizedPosition());  // back inside the edges
}

namespace {
const ComponentRegistration<ScrollRect> registration("ScrollRect", ScrollRectFields::Get());
}  // namespace

}  // namespace engine::ui

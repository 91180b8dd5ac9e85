/*
 * Decides whether an element may be tapped, which tint it shows and whether a point hits it.
 * CurrentTint asks IsInteractable first, so the disabled colour wins over the pressed one.
 */
#include "engine/ui/selectable.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/canvas_group.hpp"

namespace engine::ui {

struct SelectableFields {
  static std::vector<FieldInfo> Get() {
    return {Field("Interactable", &Selectable::_interactable), Field("PressedColor", &Selectable::_pressedColor),
            Field("DisabledColor", &Selectable::_disabledColor), Field("HitPadding", &Selectable::_hitPadding)};
  }
};

bool Selectable::IsInteractable() const {
  if (!_interactable || !IsActiveAndEnabled()) return false;
  const auto owner = OwnerOrNull();
  return owner && GroupStateOf(*owner).interactable;
}

engine::Color Selectable::CurrentTint() const {
  if (!IsInteractable()) return _disabledColor;
  return _pressed ? _pressedColor : engine::Color::White();
}

bool Selectable::HitTest(Rect rect, float scale, Vector2 p) const {
  const float pad = _hitPadding * scale;
  const Rect r{rect.x - pad, rect.y - pad, rect.width + 2 * pad, rect.height + 2 * pad};
  // A negative padding can leave no area; without this return the squared negative radius below
  // would still accept points.
  if (r.width <= 0 || r.height <= 0) return false;
  const float radius = std::min(r.width, r.height) / 2;
  // Finds the point nearest to p on the shape's inner core. For a padded 100x40 rectangle at the
  // origin the radius is 20 and the core runs from {20, 20} to {80, 20}; {5, 5} is about 21.2 away
  // and misses.
  const Vector2 nearest{std::clamp(p.x, r.x + radius, r.x + r.width - radius),
                        std::clamp(p.y, r.y + radius, r.y + r.height - radius)};
  return (p - nearest).SqrMagnitude() <= radius * radius;
}

namespace {
const ComponentRegistration<Selectable> registration("Selectable", SelectableFields::Get());
}  // namespace

}  // namespace engine::ui

/*
 * Derives a sorting order from the lowest point of the object's colliders, so that things lower on
 * the screen are drawn in front when MaxSortingOrder is the larger limit. It runs at the start,
 * and in each frame if asked. Child sprites are moved along with their distance to the parent's
 * order kept.
 */
#include "src/scenes/props/order_modifier.hpp"

#include <cmath>
#include <limits>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/util/scene_data.hpp"

void OrderModifier::Start() {
  // Equal limits would make CalculateSortingOrder divide by zero.
  _refused = MinY == MaxY;
  if (_refused) SceneData::Warn(*this, "MinY and MaxY are equal, so the order stays as it is");
  SetSoringOrder();
}

void OrderModifier::Update() {
  if (UpdateSortingLayerOnUpdate) SetSoringOrder();
}

// MinY maps to MaxSortingOrder and MaxY to MinSortingOrder. With heights -4 to 4 and orders 0 to
// 100, a height of 2 gives 6 * -100 / 8 + 100 = 25. Heights outside the limits are not clamped.
int OrderModifier::CalculateSortingOrder(float positionY) const {
  // Single precision on purpose: the orders level designers see come from it.
  const float order = (positionY - MinY) * static_cast<float>(MinSortingOrder - MaxSortingOrder) / (MaxY - MinY) +
                      static_cast<float>(MaxSortingOrder);
  // floor rounds down below zero too: -0.5 becomes -1, where a bare cast would give 0.
  return static_cast<int>(std::floor(order));
}

void OrderModifier::SetSoringOrder() {
  if (_refused) return;
  const auto self = gameObject();
  float lowest = std::numeric_limits<float>::infinity();
  for (const auto& collider : self->GetComponentsInChildren<engine::Collider2D>()) {
    const auto bounds = collider->Bounds();
    lowest = std::min(lowest, bounds.center.y - bounds.extents.y);
  }
  if (lowest == std::numeric_limits<float>::infinity()) {
    SceneData::Warn(*this, "no collider to take the height from");
    // Stops later updates from repeating the search and the warning.
    _refused = true;
    return;
  }
  const int order = CalculateSortingOrder(lowest);
  const auto own = self->GetComponent<engine::SpriteRenderer>();
  // Read before the own order is overwritten: with own 5 and child 7, a new order of 25 puts the
  // child at 27.
  const int base = own ? own->SortingOrder() : 0;
  if (own) own->SetSortingOrder(order);
  for (const auto& renderer : self->GetComponentsInChildren<engine::SpriteRenderer>()) {
    if (renderer == own) continue;
    if (own) {
      if (renderer->ObjectName() != own->ObjectName())
        renderer->SetSortingOrder(order + renderer->SortingOrder() - base);
      continue;
    }
    if (renderer->ObjectName().empty()) continue;
    // try_emplace keeps the first order seen as the offset, so repeated updates do not add up: an
    // offset of 3 gives 28 at order 25 and 33 at order 30.
    const auto [offset, _] = _offsetsWithoutOwnSprite.try_emplace(renderer->GetInstanceID(), renderer->SortingOrder());
    renderer->SetSortingOrder(order + offset->second);
  }
}

namespace {
using O = OrderModifier;
const engine::ComponentRegistration<O> registration(
    "OrderModifier",
    {engine::Field("MinY", &O::MinY), engine::Field("MaxY", &O::MaxY),
     engine::Field("MaxSortingOrder", &O::MaxSortingOrder), engine::Field("MinSortingOrder", &O::MinSortingOrder),
     engine::Field("UpdateSortingLayerOnUpdate", &O::UpdateSortingLayerOnUpdate)});
}  // namespace

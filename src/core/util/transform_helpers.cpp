/*
 * Switches renderers on or off for one object or its whole subtree, without touching whether the
 * objects are active.
 */
#include "src/core/util/transform_helpers.hpp"

#include <stdexcept>

#include "engine/core/game_object.hpp"
#include "engine/render/renderer.hpp"

void TransformHelpers::SetEnabled(const std::shared_ptr<engine::Transform>& transform, bool enabled,
                                  IncludeChilds includeChilds) {
  if (!transform) throw std::invalid_argument("TransformHelpers.SetEnabled: null transform");
  const auto object = transform->gameObject();
  // An object without a renderer of its own is no error; the ones below it are still handled.
  if (const auto own = object->GetComponent<engine::Renderer>()) own->SetEnabled(enabled);
  if (includeChilds == IncludeChilds::No) return;
  for (const auto& renderer : object->GetComponentsInChildren<engine::Renderer>(true)) renderer->SetEnabled(enabled);
}

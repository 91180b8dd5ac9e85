#pragma once
#include <memory>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"

// The first sprite renderer of the object and its active children whose object has this name.
inline std::shared_ptr<engine::SpriteRenderer> NamedSpriteRenderer(const engine::GameObject& root,
                                                                   std::string_view name) {
  for (const auto& renderer : root.GetComponentsInChildren<engine::SpriteRenderer>())
    if (renderer->ObjectName() == name) return renderer;
  return nullptr;
}

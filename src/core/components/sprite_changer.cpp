/*
 * Swaps the picture of the sprite renderer on the same object, by index or back to a remembered
 * one; without a renderer both calls change nothing.
 */
#include "src/core/components/sprite_changer.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"

void SpriteChanger::Initialize() {
  _initialized = true;
  _spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (const auto renderer = _spriteRenderer.Lock()) _initialSprite = renderer->GetSprite();
}

void SpriteChanger::ChangeSprite(int spriteNo) {
  // A call bound in scene data can arrive before Start; without this the renderer reference would
  // still be empty and the call would be lost.
  if (!_initialized) Initialize();
  // With 3 sprites the valid numbers are 0 to 2; 3 or -1 is logged and leaves the picture as it
  // is.
  if (spriteNo < 0 || spriteNo >= static_cast<int>(Sprites.size())) {
    engine::Log::Warning("SpriteChanger on '" + ObjectName() + "' has no sprite " + std::to_string(spriteNo) + " (" +
                         std::to_string(Sprites.size()) + " sprites)");
    return;
  }
  if (const auto renderer = _spriteRenderer.Lock()) renderer->SetSprite(Sprites[static_cast<std::size_t>(spriteNo)]);
}

void SpriteChanger::ChangeToInitialSprite() {
  if (!_initialized) Initialize();
  if (const auto renderer = _spriteRenderer.Lock()) renderer->SetSprite(_initialSprite);
}

namespace {
const engine::ComponentRegistration<SpriteChanger> registration("SpriteChanger",
                                                                {engine::Field("Sprites", &SpriteChanger::Sprites)});
}  // namespace

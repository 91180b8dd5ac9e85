/*
 * Start finds the renderer, and both ways of changing the picture end in ChangeSprite, which sets
 * it there.
 */
#include "src/core/components/changable_sprite.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"

void ChangableSprite::Start() { _spriteRenderer = GetComponent<engine::SpriteRenderer>(); }

void ChangableSprite::ChangeSprite(std::shared_ptr<engine::Sprite> sprite) {
  // Without a live renderer, which includes the time before Start, nothing is shown, yet
  // ChangeSpriteToNext has still moved its index on.
  if (const auto renderer = _spriteRenderer.Lock()) renderer->SetSprite(std::move(sprite));
}

void ChangableSprite::ChangeSpriteToNext() {
  if (Sprites.empty()) {
    engine::Log::Warning("ChangableSprite on '" + ObjectName() + "' has no sprites to change to");
    return;
  }
  ++_spriteIndex;
  // With three sprites the index goes 0, 1, 2, 0. Comparing with >= also brings it back to 0 if
  // the list has become shorter.
  if (_spriteIndex >= static_cast<int>(Sprites.size())) _spriteIndex = 0;
  ChangeSprite(Sprites[static_cast<std::size_t>(_spriteIndex)]);
}

namespace {
const engine::ComponentRegistration<ChangableSprite> registration("ChangableSprite",
                                                                  {engine::Field("Sprites",
                                                                                 &ChangableSprite::Sprites)});
}  // namespace

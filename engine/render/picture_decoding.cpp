#include "engine/render/picture_decoding.hpp"

#include <set>
#include <utility>
#include <vector>

#include "engine/render/sprite.hpp"

namespace engine::PictureDecoding {
namespace {

std::vector<std::weak_ptr<Sprite>>& Expected() {
  static std::vector<std::weak_ptr<Sprite>> expected;
  return expected;
}

std::set<std::weak_ptr<Sprite>, std::owner_less<std::weak_ptr<Sprite>>>& Deferred() {
  static std::set<std::weak_ptr<Sprite>, std::owner_less<std::weak_ptr<Sprite>>> deferred;
  return deferred;
}

}  // namespace

void Expect(const std::shared_ptr<Sprite>& sprite) {
  if (sprite && !sprite->IsDecoded()) Expected().push_back(sprite);
}

void DeferUntilDrawn(const std::shared_ptr<Sprite>& sprite) {
  if (sprite && !sprite->IsDecoded()) Deferred().insert(sprite);
}

void DecodeExpected() {
  if (Expected().empty()) return;
  // Taken first: a decode logs a warning for a broken file, and nothing may add meanwhile.
  const auto expected = std::exchange(Expected(), {});
  for (const auto& weak : expected)
    if (const auto sprite = weak.lock(); sprite && !Deferred().contains(weak)) sprite->Texture();
  std::erase_if(Deferred(), [](const std::weak_ptr<Sprite>& s) { return s.expired(); });
}

}  // namespace engine::PictureDecoding

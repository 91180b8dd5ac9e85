#include "engine/render/picture_decoding.hpp"

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/detail/sdl/texture_cache.hpp"
#include "engine/render/detail/side_by_side_decoder.hpp"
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
  std::vector<std::shared_ptr<Sprite>> due;
  for (const auto& weak : expected) {
    const auto sprite = weak.lock();
    if (!sprite || Deferred().contains(weak) || sprite->UndecodedFile().empty()) continue;
    due.push_back(sprite);
  }
  // The largest first: the threads then finish together, not one left alone with a big picture
  // taken last.
  std::vector<std::size_t> order(due.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto area = [&](std::size_t i) { return due[i]->GetRect().width * due[i]->GetRect().height; };
  std::ranges::stable_sort(order, std::greater{}, area);
  std::vector<std::string> files;
  for (const std::size_t i : order) files.push_back(due[i]->UndecodedFile());
  // On the software renderer each picture decodes straight into its texture, made here first
  // at the size its file's header gives. Pictures come back in any order; the sprites take
  // them in the scene's, so that warnings about broken files come in that order.
  std::vector<sdl::TextureCache::Unfilled> textures(due.size());
  std::vector<std::pair<std::shared_ptr<const Image>, std::string>> pictures(due.size());
  SideBySideDecoder::Decode(
      files,
      [&](std::size_t k) -> const PixelTarget* {
        const Rect size = due[order[k]]->GetRect();
        textures[k] = sdl::TextureCache::MakeUnfilled(static_cast<int>(size.width), static_cast<int>(size.height));
        return textures[k].texture ? &textures[k].target : nullptr;
      },
      [&](std::size_t k, DecodedPicture decoded) {
        auto& picture = pictures[order[k]];
        picture.first = sdl::TextureCache::Fill(textures[k], decoded.inTarget);
        if (!decoded.rgba.empty()) {
          picture.first = std::make_shared<const Image>(decoded.width, decoded.height, std::move(decoded.rgba));
          // Made now, so that no frame waits for it.
          sdl::TextureCache::Get(picture.first);
        }
        picture.second = std::move(decoded.error);
      });
  for (std::size_t i = 0; i < due.size(); ++i) due[i]->TakeDecoded(std::move(pictures[i].first), pictures[i].second);
  std::erase_if(Deferred(), [](const std::weak_ptr<Sprite>& s) { return s.expired(); });
}

}  // namespace engine::PictureDecoding

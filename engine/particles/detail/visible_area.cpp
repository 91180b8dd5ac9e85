/*
 * Finds which part of a picture's rect has any visible pixel, and remembers the answer for each
 * picture and rect. Sprites can be queued so that this is done before their first use: the queue
 * is worked off by calling the same lookup and discarding its result, which leaves the answer in
 * the cache.
 */
#include "engine/particles/detail/visible_area.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/image.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
namespace {

// The weak pointer lets the picture go. `key` allows a quick comparison, but an address can be
// reused by a later image, so a match counts only while `image` has not expired.
struct Measured {
  std::weak_ptr<const Image> image;
  const Image* key = nullptr;
  Rect rect;
  VisibleArea area;
};

// Few pictures make particles; a picture that went is forgotten at the next measure.
std::vector<Measured>& Measures() {
  static std::vector<Measured> measures;
  return measures;
}

VisibleArea Measure(const Image& image, Rect rect) {
  const int x0 = std::clamp(static_cast<int>(std::lround(rect.x)), 0, image.Width());
  const int x1 = std::clamp(static_cast<int>(std::lround(rect.x + rect.width)), x0, image.Width());
  // Image rows count from the top.
  const int y0 = std::clamp(image.Height() - static_cast<int>(std::lround(rect.y + rect.height)), 0, image.Height());
  // The rect's top edge becomes the smaller row. In an image 100 high, a rect with y = 10 and
  // height 30 covers rows 60 up to, not including, 90.
  const int y1 = std::clamp(image.Height() - static_cast<int>(std::lround(rect.y)), y0, image.Height());
  // Starts inside out, so that finding no visible pixel leaves maxX below minX.
  int minX = x1, maxX = x0 - 1, minY = y1, maxY = y0 - 1;
  // Looked at, not kept: most particle pictures are measured as their scene loads, long
  // before (if ever) anything else asks for their pixels.
  image.LookAtPixels([&](const std::vector<std::uint8_t>& pixels) {
    for (int y = y0; y < y1; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width());
      for (int x = x0; x < x1; ++x) {
        // Four bytes a pixel with alpha last; the faintest alpha above 0 counts as visible.
        if (pixels[(row + static_cast<std::size_t>(x)) * 4 + 3] == 0) continue;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
  });
  // Also catches a rect with no width or height after clamping, before the divisions below.
  if (maxX < minX) return {0, 0, 0, 0};
  const auto width = static_cast<float>(x1 - x0);
  const auto height = static_cast<float>(y1 - y0);
  // The + 1 takes in the last visible pixel whole: columns 2 to 6 of a rect 10 wide give left 0.2
  // and right 0.7.
  return {static_cast<float>(minX - x0) / width, static_cast<float>(minY - y0) / height,
          static_cast<float>(maxX + 1 - x0) / width, static_cast<float>(maxY + 1 - y0) / height};
}

std::vector<std::weak_ptr<Sprite>>& Ahead() {
  static std::vector<std::weak_ptr<Sprite>> ahead;
  return ahead;
}

}  // namespace

VisibleArea VisibleAreaOf(const std::shared_ptr<const Image>& image, Rect rect) {
  // No picture counts as fully visible, and nothing is cached for it.
  if (!image || image->Empty()) return {};
  auto& measures = Measures();
  for (const auto& m : measures)
    if (m.key == image.get() && m.rect == rect && !m.image.expired()) return m.area;
  std::erase_if(measures, [](const Measured& m) { return m.image.expired(); });
  measures.push_back({image, image.get(), rect, Measure(*image, rect)});
  return measures.back().area;
}

void MeasureAhead(const std::shared_ptr<Sprite>& sprite) {
  auto& ahead = Ahead();
  if (sprite && std::ranges::none_of(ahead, [&](const std::weak_ptr<Sprite>& s) { return s.lock() == sprite; }))
    ahead.push_back(sprite);
}

void MeasureDecodedAhead(std::size_t atMost) {
  auto& ahead = Ahead();
  // Must run before the search below, which uses each locked sprite without a null check.
  std::erase_if(ahead, [](const std::weak_ptr<Sprite>& s) { return s.expired(); });
  // One still waiting for its decoder is not decoded here: that would hold up the frame.
  for (std::size_t measured = 0; measured < atMost;) {
    const auto due =
        std::ranges::find_if(ahead, [](const std::weak_ptr<Sprite>& s) { return s.lock()->UndecodedFile().empty(); });
    // Ends the loop when nothing is ready, which is how a call with the largest possible `atMost`
    // stops.
    if (due == ahead.end()) return;
    // Locked before the erase, which invalidates `due`.
    const auto sprite = due->lock();
    ahead.erase(due);
    VisibleAreaOf(sprite->Texture(), sprite->GetRect());
    ++measured;
  }
}

void ForgetMeasuresAhead() { Ahead().clear(); }

}  // namespace engine

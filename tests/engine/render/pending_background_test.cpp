// A frame whose background is laid lazily must end with the very pixels of a frame filled
// first and drawn over afterwards, and skip the fill only under what was overwritten whole.
#include "engine/render/detail/sdl/pending_background.hpp"

#include "engine/render/detail/sdl/kept_background.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::sdl::KeptBackground;
using engine::sdl::PendingBackground;

constexpr int kWidth = 19, kHeight = 13;
constexpr std::uint32_t kBackground = 0xFF8FD3F5, kUnfilled = 0xDEADBEEF, kOpaque = 0xFF336699;
const SDL_Rect kArea{2, 1, 15, 11};  // the scene's clip: outside it the frame is left alone

// Something drawn over a rect: an opaque copy replaces what is there, a blend depends on it.
struct Draw {
  bool opaque;
  SDL_Rect rect;
};

struct Surface {
  explicit Surface(int width = kWidth, int height = kHeight, SDL_Rect area = kArea)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)), area(area) {
    SDL_FillRect(surface, nullptr, kUnfilled);
  }
  ~Surface() { SDL_FreeSurface(surface); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  std::uint32_t& At(int x, int y) {
    return static_cast<std::uint32_t*>(surface->pixels)[static_cast<std::ptrdiff_t>(y) * (surface->pitch / 4) + x];
  }
  void Apply(const Draw& draw) {
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&draw.rect, &area, &inside)) return;
    for (int y = inside.y; y < inside.y + inside.h; ++y)
      for (int x = inside.x; x < inside.x + inside.w; ++x) At(x, y) = draw.opaque ? kOpaque : At(x, y) ^ 0x00FFFF00;
  }
  std::vector<std::uint32_t> Pixels() {
    std::vector<std::uint32_t> all;
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x) all.push_back(At(x, y));
    return all;
  }

  SDL_Surface* surface;
  SDL_Rect area;
};

std::size_t OwedPixels(const PendingBackground& background) {
  std::size_t owed = 0;
  for (const SDL_Rect& r : background.Owed()) owed += static_cast<std::size_t>(r.w) * r.h;
  return owed;
}

TEST(PendingBackgroundTest, LaidLazilyTheFrameEndsAsIfFilledFirstAndWhatIsOverwrittenWholeIsNeverFilled) {
  struct Case {
    const char* name;
    std::vector<Draw> draws;
    std::size_t owedAtEnd;  // pixels no draw reached, filled only at the end
  };
  const Case cases[] = {
      {"nothing drawn", {}, 15 * 11},
      {"an opaque piece over all of it", {{true, kArea}}, 0},
      {"an opaque piece reaching past the area", {{true, {-5, -5, 40, 40}}}, 0},
      {"a blend over all of it", {{false, kArea}}, 0},
      {"a blend, then an opaque piece over part of it",
       {{false, {4, 3, 5, 4}}, {true, {6, 2, 8, 8}}},
       15 * 11 - 15 * 4 - 8 * 4},
      {"an opaque piece, then a blend over part of it",
       {{true, {6, 2, 8, 8}}, {false, {4, 3, 5, 4}}},
       15 * 11 - 8 * 8 - 4 * 4},
      {"opaque pieces side by side and overlapping", {{true, {2, 1, 6, 11}}, {true, {5, 4, 12, 8}}}, 9 * 3},
      {"a blend in a hole between opaque pieces",
       {{true, {2, 1, 15, 4}}, {true, {2, 8, 15, 4}}, {false, {0, 0, 30, 30}}},
       0},
      {"draws outside the area", {{false, {0, 0, 2, 13}}, {true, {17, 0, 2, 13}}}, 15 * 11},
      {"an empty rect", {{false, {5, 5, 0, 3}}, {true, {5, 5, 3, 0}}}, 15 * 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface filledFirst;
    SDL_FillRect(filledFirst.surface, &kArea, kBackground);
    for (const Draw& d : c.draws) filledFirst.Apply(d);

    Surface lazy;
    PendingBackground background(lazy.surface, kArea, kBackground);
    for (const Draw& d : c.draws) {
      d.opaque ? background.Cover(d.rect) : background.Uncover(d.rect);
      lazy.Apply(d);
    }
    EXPECT_EQ(OwedPixels(background), c.owedAtEnd);
    background.FillRest();
    EXPECT_TRUE(background.Owed().empty());
    EXPECT_EQ(lazy.Pixels(), filledFirst.Pixels());
  }
}

TEST(PendingBackgroundTest, FillsTheWholeFrameWhateverClipTheRendererLeftOnIt) {
  Surface frame;
  const SDL_Rect rendererClip{3, 3, 2, 2};
  SDL_SetClipRect(frame.surface, &rendererClip);
  PendingBackground background(frame.surface, {0, 0, kWidth, kHeight}, kBackground);
  background.Uncover({0, 0, kWidth, 6});
  background.FillRest();
  EXPECT_EQ(frame.Pixels(), std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight, kBackground));
  SDL_Rect kept{};
  SDL_GetClipRect(frame.surface, &kept);
  EXPECT_TRUE(SDL_RectEquals(&kept, &rendererClip));
}

// Frames drawn one after another into the same pixels, each laying the background only where
// the one before drew: every frame must end as if its whole area had been filled first.
TEST(PendingBackgroundTest, AFrameLaidOnlyWhereTheLastOneDrewEndsAsIfFilledFirst) {
  constexpr int kFrameWidth = 100, kFrameHeight = 60;  // several tiles of what is kept
  const SDL_Rect area{3, 2, 90, 55};
  constexpr std::uint32_t kOtherBackground = 0xFF204060;
  struct Frame {
    std::vector<Draw> draws;
    std::uint32_t background = kBackground;
    bool forgotten = false;  // the pixels were changed behind its back before it
  };
  struct Case {
    const char* name;
    std::vector<Frame> frames;
  };
  const Draw cloud{false, {10, 5, 20, 9}}, drifted{false, {13, 6, 20, 9}}, ground{true, {0, 40, 100, 20}};
  const Draw barn{true, {50, 20, 30, 25}}, overAll{false, {-10, -10, 200, 200}};
  const Case cases[] = {
      {"nothing drawn twice", {{}, {}}},
      {"a blend drifting over an opaque ground", {{{ground, cloud}}, {{ground, drifted}}, {{ground, cloud}}}},
      {"something drawn, then nothing", {{{cloud, barn}}, {}}},
      {"an opaque piece, then a blend where it was", {{{barn}}, {{{false, {52, 22, 5, 5}}}}}},
      {"a blend over the whole frame, then a small one", {{{overAll}}, {{cloud}}}},
      {"draws reaching outside the area", {{{{false, {-5, 50, 20, 30}}, {true, {95, 0, 10, 60}}}}, {{cloud}}}},
      {"a new background colour", {{{cloud}}, {{drifted}, kOtherBackground}}},
      {"pixels changed behind its back", {{{cloud}}, {{}, kBackground, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface lazy(kFrameWidth, kFrameHeight, area);
    KeptBackground kept;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      SCOPED_TRACE(i);
      const Frame& frame = c.frames[i];
      if (frame.forgotten) {
        SDL_FillRect(lazy.surface, nullptr, kUnfilled);
        kept.Forget();
      }
      Surface filledFirst(kFrameWidth, kFrameHeight, area);
      SDL_FillRect(filledFirst.surface, nullptr, kUnfilled);
      SDL_FillRect(filledFirst.surface, &area, frame.background);
      for (const Draw& d : frame.draws) filledFirst.Apply(d);

      PendingBackground background(lazy.surface, kept.Begin(lazy.surface, area, frame.background), frame.background,
                                   &kept);
      for (const Draw& d : frame.draws) {
        d.opaque ? background.Cover(d.rect) : background.Uncover(d.rect);
        lazy.Apply(d);
      }
      background.FillRest();
      // Outside the area neither frame is touched: only the area is compared.
      for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) ASSERT_EQ(lazy.At(x, y), filledFirst.At(x, y)) << x << "," << y;
    }
  }
}

TEST(KeptBackgroundTest, OwesOnlyTheTilesDrawnOnWhileTheFrameStaysTheSame) {
  Surface frame(200, 100, {0, 0, 200, 100});
  const SDL_Rect area{0, 0, 200, 100};
  const auto owedPixels = [](const std::vector<SDL_Rect>& rects) {
    std::size_t pixels = 0;
    for (const SDL_Rect& r : rects) pixels += static_cast<std::size_t>(r.w) * r.h;
    return pixels;
  };
  KeptBackground kept;
  EXPECT_EQ(owedPixels(kept.Begin(frame.surface, area, kBackground)), 200u * 100u);  // nothing known yet
  // In tiles of 32x16: one down two rows of tiles, and two side by side in the first of them.
  kept.Drawn({40, 20, 10, 20});
  kept.Drawn({100, 20, 40, 10});
  EXPECT_EQ(owedPixels(kept.Begin(frame.surface, area, kBackground)), 32u * 32u + 64u * 16u);
  EXPECT_TRUE(kept.Begin(frame.surface, area, kBackground).empty());  // nothing drawn last frame
  kept.Drawn({0, 0, 200, 100});
  EXPECT_EQ(owedPixels(kept.Begin(frame.surface, {10, 10, 50, 50}, kBackground)), 50u * 50u)
      << "another area owes all of itself";
}

}  // namespace

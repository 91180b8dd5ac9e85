#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/image.hpp"

namespace {

// A look at a picture the renderer holds reads it back for that look alone: the picture stays
// held once, and what is lent is the picture, a short read-back padded clear.
TEST(ImageTest, ALookAtPixelsLendsThemWithoutKeepingACopyReadBack) {
  const std::vector<std::uint8_t> rgba{1, 2, 3, 255, 4, 5, 6, 0};
  struct Case {
    const char* what;
    std::vector<std::uint8_t> readBack;  // empty: the picture holds its pixels
    std::vector<std::uint8_t> lent;
    int readBacks;
  };
  const Case cases[] = {
      {"held by the picture", {}, rgba, 0},
      {"held by the renderer", rgba, rgba, 2},
      {"read back short", {1, 2, 3, 255}, {1, 2, 3, 255, 0, 0, 0, 0}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Image image(2, 1, rgba);
    int readBacks = 0;
    if (!c.readBack.empty())
      image.HandOverPixels([&] {
        ++readBacks;
        return c.readBack;
      });
    for (int look = 0; look < 2; ++look)
      image.LookAtPixels([&](const std::vector<std::uint8_t>& pixels) { EXPECT_EQ(pixels, c.lent); });
    EXPECT_EQ(readBacks, c.readBacks);
    EXPECT_EQ(image.HoldsPixels(), c.readBack.empty());
    EXPECT_EQ(image.Pixels(), c.lent);
  }
}

}  // namespace

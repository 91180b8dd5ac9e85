/*
 * Checks how an ad placeholder is drawn by looking at pixels of a headless display. A test loads a
 * banner, waits until it shows, then takes a screenshot that goes through a picture file and back,
 * and samples single points of it.
 */
#include <unistd.h>

#include <filesystem>

#include "engine/platform/ad_network_a.hpp"
#include "engine/render/display.hpp"
#include "engine/render/picture_file.hpp"
#include "platform_fixture.hpp"

namespace engine {
namespace {

class AdPlaceholderTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(Display::Open({.headless = true, .width = 720, .height = 1280}));
  }
  void TearDown() override {
    Display::Close();
    PlatformTest::TearDown();
  }
  static engine::Image Screenshot() {
    // Asks for a draw before running the frame, so that the picture shows a change made just
    // before, such as a hidden banner.
    Display::SetDrawNeeded(true);
    Engine::RunFrame();
    const auto path =
        std::filesystem::temp_directory_path() / ("tapfarm_ad_shot_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(Display::SaveScreenshot(path.string()));
    std::string error;
    auto image = ReadPictureFile(path.string(), error);
    std::filesystem::remove(path);
    // An unreadable picture becomes an empty image, which the height check on the first shot turns
    // into a failure.
    return image ? *image : engine::Image(0, 0, {});
  }
};

TEST_F(AdPlaceholderTest, ABannerIsAMarkedBoxAtItsEdge) {
  auto banner = BannerView::Create("unit", BannerSize::Banner, AdEdge::Bottom);
  banner->Load();
  ASSERT_TRUE(RunUntil([&] { return banner->IsShowing(); }));
  const auto shot = Screenshot();
  ASSERT_EQ(shot.Height(), 1280);
  // 320 x 50 points at 2 pixels a point: x 40..680, rows 1180..1279 from the top.
  const Color frame = shot.PixelAt(41, 1279);
  // Much red and green with little blue is yellow, sampled one pixel inside the left edge, on the
  // bottom row.
  EXPECT_GT(frame.r, 0.9f);
  EXPECT_GT(frame.g, 0.7f);
  EXPECT_LT(frame.b, 0.2f);
  const Color above = shot.PixelAt(360, 1100);
  EXPECT_LT(above.r + above.g, 0.1f) << "nothing but the cleared screen above the banner";
  banner->Hide();
  EXPECT_LT(Screenshot().PixelAt(41, 1279).r, 0.1f);
}

}  // namespace
}  // namespace engine

// The scenes as the program draws them at the screen shapes children hold: the ground reaches
// both edges of every landscape shape, and a portrait window shows the scene whole between bars.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/render/picture_file.hpp"
#include "support/headless_run.hpp"
#include "support/screen_shapes.hpp"

namespace {

namespace fs = std::filesystem;

std::shared_ptr<const engine::Image> Shot(const std::string& scene, int width, int height) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const fs::path dir = fs::path(::testing::TempDir()) / ("tapfarm_shape_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path png = dir / (scene + "_" + size + ".png");
  testing_support::HeadlessTrace(
      "--scene " + scene + " --size " + size + " --frames 3 --screenshot 2:'" + png.string() + "'", "shape");
  std::string error;
  auto image = engine::ReadPictureFile(png.string(), error);
  EXPECT_NE(image, nullptr) << error;
  fs::remove(png);
  return image;
}

// Grass and soil are greener than blue; the sky and the camera's background are not.
bool IsGround(engine::Color c) { return c.g > c.b + 0.1f; }

TEST(ScreenShapes, TheGroundReachesBothEdgesAndAPortraitWindowGetsBars) {
  for (const char* scene : {"Menu", "SceneSelector", "GameSceneFarm", "GameSceneSky"}) {
    for (const auto& s : testing_support::kScreenShapes) {
      const auto image = Shot(scene, s.width, s.height);
      if (!image) continue;
      const int y = s.height - 30;  // near the bottom, top-left origin
      EXPECT_TRUE(IsGround(image->PixelAt(2, y))) << scene << " left edge at " << testing_support::ShapeName(s);
      EXPECT_TRUE(IsGround(image->PixelAt(s.width - 3, y)))
          << scene << " right edge at " << testing_support::ShapeName(s);
    }
    const auto portrait = Shot(scene, 720, 1280);
    if (!portrait) continue;
    const engine::Color bar = portrait->PixelAt(360, 10);
    EXPECT_TRUE(bar.r < 0.05f && bar.g < 0.05f && bar.b < 0.05f) << scene << ": a bar above the scene";
    EXPECT_TRUE(IsGround(portrait->PixelAt(5, 1280 / 2 + 270 - 30))) << scene << ": the scene's ground, whole";
  }
}

}  // namespace

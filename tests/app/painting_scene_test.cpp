// The painting scene run by the program itself, headless: finger strokes on the canvas, the
// bucket tapped to throw the brush, the brush dragged across, the bucket tapped again; the
// screenshot at the end shows every stroke.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/image.hpp"
#include "engine/render/picture_file.hpp"
#include "support/headless_run.hpp"

namespace {

using nlohmann::json;

struct Rgb {
  int r, g, b;
};

// Whether a pixel within `radius` of (x, y) (bottom-left origin, as the input file has it)
// shows the colour.
bool ShowsNear(const engine::Image& shot, int x, int y, Rgb colour, int radius = 6) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const auto c = shot.PixelAt(x + dx, shot.Height() - 1 - (y + dy));
      if (std::abs(std::lround(c.r * 255) - colour.r) < 40 && std::abs(std::lround(c.g * 255) - colour.g) < 40 &&
          std::abs(std::lround(c.b * 255) - colour.b) < 40)
        return true;
    }
  return false;
}

TEST(PaintingSceneRun, FingerStrokesAndTheThrownBrushLeaveTheirLinesOnThePicture) {
  const std::string shotPath = ::testing::TempDir() + "/painting_" + std::to_string(::getpid()) + ".png";
  const auto trace = testing_support::TraceLines(
      testing_support::HeadlessTrace("--scene GameScenePainting --seconds 9 --seed 3 --screenshot 530:'" + shotPath +
                                         "' --input '" + TAPFARM_TEST_DIR + "/fixtures/painting/strokes.json'",
                                     "painting"));
  std::vector<std::string> brush, bucketAnswers;
  for (const auto& line : trace) {
    if (line["kind"] == "log") {
      EXPECT_EQ(line["level"], "info") << line["text"];
    }
    if (line["kind"] == "event" && line["fields"].value("object", "") == "PaintBrush") brush.push_back(line["type"]);
    if (line["kind"] == "event" && line["type"] == "ColorChanged") bucketAnswers.push_back(line["fields"]["object"]);
    if (!line.contains("object") || line["object"] != "PaintBrush") continue;
    if (line["kind"] == "object_active") brush.push_back(line["active"] ? "active" : "inactive");
    if (line["kind"] == "sound_played") brush.push_back(line["clip"]);
  }
  // Thrown with a hop by the first tap on the bucket, then dragged twice.
  EXPECT_EQ(brush, (std::vector<std::string>{"active", "audio/jump", "OnStartSwipe", "OnStopSwipe", "OnStartSwipe",
                                             "OnStopSwipe"}));
  EXPECT_EQ(bucketAnswers, (std::vector<std::string>{"PaintBucket", "PaintBucket"})) << "each tap shows a colour";

  std::string error;
  const auto shot = engine::ReadPictureFile(shotPath, error);
  std::remove(shotPath.c_str());
  ASSERT_NE(shot, nullptr) << error;
  const Rgb canvasBlue{0x1E, 0x88, 0xE5}, yellow{0xFD, 0xD8, 0x35};
  // Along both finger strokes, in the canvas's colour.
  for (const auto& [x, y] :
       std::vector<std::pair<int, int>>{{500, 300}, {660, 300}, {860, 300}, {650, 355}, {800, 261}})
    EXPECT_TRUE(ShowsNear(*shot, x, y, canvasBlue)) << x << ", " << y;
  // The brush's line, recoloured by the last tap on the bucket (its third colour).
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{760, 410}, {840, 370}, {920, 330}})
    EXPECT_TRUE(ShowsNear(*shot, x, y, yellow)) << x << ", " << y;
  // Beside the strokes the paper stays white.
  EXPECT_TRUE(ShowsNear(*shot, 420, 170, {255, 255, 255}, 0));
}

}  // namespace

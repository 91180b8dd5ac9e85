// How much of what a child sees answers a tap: one tap per point of a 16 x 9 grid over the first
// view of each scene, run by the program itself, headless. One tap per point in a scene of its
// own would take minutes; one run with the points in a scattered order keeps a running reaction
// or a zoom from standing in the way of the next point nearby.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/headless_run.hpp"
#include "support/tap_reaction.hpp"

namespace {

using nlohmann::json;

struct GridCase {
  const char* scene;
  int minimumAnswered;  // of 140 points
  // Each under the finger at some point, and answering there; the sun answers with its picture,
  // which a later tap closes.
  std::vector<std::string> props;
};

class SceneTapGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(SceneTapGrid, MostPointsAnswer) {
  const auto& param = GetParam();
  const int cols = 16, rows = 9, width = 1280, height = 720;
  json events = json::array();
  int atMs = 1500, points = 0;
  for (int k = 0; k < cols * rows; ++k) {
    const int cell = (k * 61) % (cols * rows);  // 61 and 144 share no factor: every cell once
    const double x = (cell % cols + 0.5) * width / cols, y = (cell / cols + 0.5) * height / rows;
    if (x < 160 && y > 560) continue;  // the back button leaves the scene
    events.push_back({{"at_ms", atMs}, {"tap", {x, y}}});
    atMs += 400;
    ++points;
  }
  const std::string name = std::string(param.scene) + "_grid";
  const auto input = std::filesystem::path(::testing::TempDir()) / (name + "_" + std::to_string(::getpid()) + ".json");
  std::ofstream(input) << json{{"events", events}}.dump();
  const auto trace = testing_support::TraceLines(
      testing_support::HeadlessTrace(std::string("--scene ") + param.scene + " --size 1280x720 --seed 7 --seconds " +
                                         std::to_string(atMs / 1000 + 2) + " --input '" + input.string() + "'",
                                     name));
  std::filesystem::remove(input);

  int taps = 0, answered = 0;
  std::set<std::string> propsAnswering;
  for (const auto& touch : trace) {
    if (touch["kind"] != "touch" || touch["phase"] != "ended") continue;
    ++taps;
    const int frame = touch["frame"];
    bool answer = false;
    for (const auto& l : trace) {
      if (l["frame"].get<int>() < frame || l["frame"].get<int>() > frame + 3 || !testing_support::IsTapReaction(l))
        continue;
      answer = true;
      for (const auto& hit : touch["hits"])
        if (l.value("object", "") == hit) propsAnswering.insert(hit.get<std::string>());
    }
    answered += answer;
  }
  for (const auto& prop : param.props) EXPECT_TRUE(propsAnswering.count(prop)) << prop << " never answered a tap";
  ASSERT_EQ(taps, points);
  std::printf("%s grid: %d of %d points answered\n", param.scene, answered, points);
  EXPECT_GE(answered, param.minimumAnswered) << "of " << points;
}

INSTANTIATE_TEST_SUITE_P(
    GameScenes, SceneTapGrid,
    ::testing::Values(
        GridCase{"GameSceneFarm", 36, {}},
        GridCase{"GameSceneJungle",
                 42,
                 {"BackgroundRainbow(Clone)", "Palm (main)", "JungleBush (main)", "JungleFern (main)"}},
        GridCase{"GameSceneVehicles", 26, {"BackgroundRainbow(Clone)", "Cloud", "HillTree", "HillPine", "HillBush"}}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace

// The farm's scenery answering taps, run by the program itself, headless: the props a child
// taps react with their own sounds and states, and a grid of taps over the farm counts how
// much of what a child sees answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/headless_run.hpp"

namespace {

using nlohmann::json;

std::vector<json> RunFarm(const std::string& input, int seconds, const std::string& name) {
  return testing_support::TraceLines(
      testing_support::HeadlessTrace("--scene GameSceneFarm --size 1280x720 --seed 7 --seconds " +
                                         std::to_string(seconds) + " --input '" + input + "'",
                                     name));
}

// A reaction of a scene object to a tap: its sound, its animator state, a tap behaviour's step,
// a component event, or a background picture coming or going. The ambient clips are no answer.
bool IsReaction(const json& line) {
  const std::string kind = line["kind"];
  const std::string object = line.value("object", "");
  if (kind == "sound_played" || kind == "anim_state" || kind == "behaviour") return object != "AudioBackground";
  if (kind == "event") return line["type"] != "GlobalSettingsChanged";
  if (kind == "object_created" || kind == "object_destroyed") return object.rfind("Background", 0) == 0;
  return false;
}

bool Has(const std::vector<json>& trace, int fromFrame, const std::string& object, const std::string& what) {
  for (const auto& l : trace)
    if (l["frame"].get<int>() >= fromFrame && l.value("object", "") == object &&
        (l.value("clip", "") == what || l.value("state", "") == what))
      return true;
  return false;
}

TEST(FarmPropsTest, TappedPropsAnswerWithTheirSoundsAndStates) {
  const auto trace = RunFarm(std::string(TAPFARM_TEST_DIR) + "/fixtures/farm/tap_props.json", 22, "farm_props");
  const struct {
    const char* object;
    std::vector<std::string> answers;
  } props[] = {
      {"Windmill (main)/Sails", {"audio/click"}},
      {"Tree (main)", {"Swing", "audio/wind", "Empty"}},
      {"TreePine (main)", {"Swing", "audio/owl", "Empty"}},
      {"Flowers (main)", {"audio/sparkle"}},
      {"Fence (main)", {"Shake", "audio/click", "Empty"}},
      {"Bush (main)", {"Shake", "audio/shaker", "Empty"}},
      {"CarParked (main)", {"Jump", "audio/honk", "Empty"}},
      {"SkyDriftDispatcher/Kite0", {"audio/wind"}},
      {"SkyDriftDispatcher/HotAirBalloon1", {"audio/whoosh"}},
      {"Rocket", {"audio/jet"}},
      {"BackgroundRainbow(Clone)", {"Appear"}},
  };
  for (const auto& prop : props) {
    int tappedAt = -1;
    for (const auto& l : trace)
      if (tappedAt < 0 && l["kind"] == "touch" && l["phase"] == "ended")
        for (const auto& hit : l["hits"])
          if (hit == prop.object || (std::string(prop.object).rfind("Background", 0) == 0 && hit == "Sun"))
            tappedAt = l["frame"];
    ASSERT_GE(tappedAt, 0) << prop.object << " was never under the finger";
    for (const auto& answer : prop.answers)
      EXPECT_TRUE(Has(trace, tappedAt, prop.object, answer)) << prop.object << " " << answer;
  }
  // Flyers sound as they come in and again when tapped.
  for (const char* flyer : {"Plane", "Bee"}) {
    int sounds = 0;
    for (const auto& l : trace) sounds += l["kind"] == "sound_played" && l["object"] == flyer;
    EXPECT_EQ(sounds, 2) << flyer;
  }
  // The picture the sun brought went with the tap on it alone.
  bool closed = false;
  for (const auto& l : trace) closed |= l["kind"] == "object_destroyed" && l["object"] == "BackgroundRainbow(Clone)";
  EXPECT_TRUE(closed);
  for (const auto& l : trace) EXPECT_FALSE(l["kind"] == "log" && l["level"] != "info") << l.dump();
}

// One tap per point of a 16 x 9 grid over the first view, each in a farm of its own would take
// minutes; one run with the points in a scattered order keeps a running reaction or a zoom from
// standing in the way of the next point nearby.
TEST(FarmPropsTest, AGridOfTapsOverTheFarmMostlyAnswers) {
  const int cols = 16, rows = 9, width = 1280, height = 720;
  json events = json::array();
  int atMs = 1500, points = 0;
  for (int k = 0; k < cols * rows; ++k) {
    const int cell = (k * 61) % (cols * rows);  // 61 and 144 share no factor: every cell once
    const double x = (cell % cols + 0.5) * width / cols, y = (cell / cols + 0.5) * height / rows;
    if (x < 160 && y > 560) continue;  // the back button leaves the farm
    events.push_back({{"at_ms", atMs}, {"tap", {x, y}}});
    atMs += 400;
    ++points;
  }
  const auto input = std::filesystem::path(::testing::TempDir()) / "farm_grid_taps.json";
  std::ofstream(input) << json{{"events", events}}.dump();
  const auto trace = RunFarm(input.string(), atMs / 1000 + 2, "farm_grid");
  std::filesystem::remove(input);

  int taps = 0, answered = 0;
  for (std::size_t i = 0; i < trace.size(); ++i) {
    if (trace[i]["kind"] != "touch" || trace[i]["phase"] != "ended") continue;
    ++taps;
    const int frame = trace[i]["frame"];
    bool answer = false;
    for (const auto& l : trace)
      answer |= l["frame"].get<int>() >= frame && l["frame"].get<int>() <= frame + 3 && IsReaction(l);
    answered += answer;
  }
  ASSERT_EQ(taps, points);
  std::printf("farm grid: %d of %d points answered\n", answered, points);
  EXPECT_GE(answered, 36) << "of " << points;
}

}  // namespace

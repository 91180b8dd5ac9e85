// The farm's scenery answering taps, run by the program itself, headless: the props a child
// taps react with their own sounds and states, and a grid of taps over the farm counts how
// much of what a child sees answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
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

bool Has(const std::vector<json>& trace, int fromFrame, int toFrame, const std::string& object,
         const std::string& what) {
  for (const auto& l : trace)
    if (l["frame"].get<int>() >= fromFrame && l["frame"].get<int>() <= toFrame && l.value("object", "") == object &&
        (l.value("clip", "") == what || l.value("state", "") == what))
      return true;
  return false;
}

// What each prop answers with: its sounds and animator states, by object name.
const std::map<std::string, std::vector<std::string>> kAnswers = {
    {"Windmill (main)/Sails", {"audio/click"}},
    {"Tree (main)", {"Swing", "audio/wind"}},
    {"TreePine (main)", {"Swing", "audio/owl"}},
    {"Flowers (main)", {"audio/sparkle"}},
    {"Fence (main)", {"Shake", "audio/click"}},
    {"Bush (main)", {"Shake", "audio/shaker"}},
    {"CarParked (main)", {"Jump", "audio/honk"}},
    {"SkyDriftDispatcher/Kite0", {"audio/wind"}},
    {"SkyDriftDispatcher/HotAirBalloon1", {"audio/whoosh"}},
    {"Rocket", {"audio/jet"}},
    {"Plane", {"audio/plane"}},
    {"Bee", {"audio/buzz"}},
    {"Sun", {}},
    {"BackgroundRainbow(Clone)", {}},
};

// The sky's props and the sun are tapped by name; rows of the strip are tapped by several
// fingers at once, so a zoom started by one cannot move the view under the others.
TEST(FarmPropsTest, TappedPropsAnswerWithTheirSoundsAndStates) {
  const auto trace = RunFarm(std::string(TAPFARM_TEST_DIR) + "/fixtures/farm/tap_props.json", 22, "farm_props");
  std::map<std::string, bool> answered;  // by prop, once tapped: whether one of its taps was answered
  for (const auto& touch : trace) {
    if (touch["kind"] != "touch" || touch["phase"] != "ended") continue;
    const int frame = touch["frame"];
    for (const auto& hit : touch["hits"]) {
      std::string prop = hit;
      if (prop == "Windmill (main)") prop += "/Sails";  // the mill's sails answer for it
      const auto answers = kAnswers.find(prop);
      if (answers == kAnswers.end()) continue;
      bool all = true;
      for (const auto& what : answers->second) all &= Has(trace, frame, frame + 3, prop, what);
      answered[prop] |= all;
    }
  }
  for (const auto& [prop, ok] : answered) EXPECT_TRUE(ok) << prop << " was tapped and never answered";
  for (const char* prop : {"Sun", "BackgroundRainbow(Clone)", "Rocket", "Plane", "Bee", "SkyDriftDispatcher/Kite0",
                           "SkyDriftDispatcher/HotAirBalloon1"})
    EXPECT_TRUE(answered.count(prop)) << prop << " was never under the finger";
  int strip = 0;
  for (const auto& [prop, ok] : answered) strip += ok && prop.find(" (main)") != std::string::npos;
  EXPECT_GE(strip, 5) << "kinds of strip scenery answering";

  // The sun brings its picture, which fades in and goes with the tap on it alone.
  bool opened = false, closed = false;
  for (const auto& l : trace) {
    opened |= l["kind"] == "anim_state" && l["object"] == "BackgroundRainbow(Clone)" && l["state"] == "Appear";
    closed |= l["kind"] == "object_destroyed" && l["object"] == "BackgroundRainbow(Clone)";
  }
  EXPECT_TRUE(opened);
  EXPECT_TRUE(closed);
  // Flyers sound as they come in, and again at each tap.
  int planeSounds = 0;
  for (const auto& l : trace) planeSounds += l["kind"] == "sound_played" && l["object"] == "Plane";
  EXPECT_EQ(planeSounds, 2);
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

// The farm's scenery answering taps, run by the program itself, headless: the props a child
// taps react with their own sounds and states.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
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
    {"WatermelonPatch (main)/watermelons(Clone)/Watermelon", {"Smile"}},
    {"PumpkinPatch (main)/Pumpkins/Pumpkin", {"GetBigger"}},
    {"TomatoPatch (main)/Tomatos/Tomato", {"GetBigger"}},
    {"CucumberPatch (main)/Cucumbers/Cucumber", {"Jump"}},
    {"OnionBed (main)/Onions(Clone)/Onion Lay 1", {"Smile"}},
    {"Strawberry (main)", {"Smile", "audio/sparkle"}},
    {"FruitTree (main)/Apple", {"audio/whoosh"}},
    {"FruitTree (main)/Pear", {"audio/whoosh"}},
    {"FruitTree (main)/Orange", {"audio/whoosh"}},
};

// Where a part answers for the object under the finger: the mill's sails for the mill, the
// vegetable for its patch.
const std::map<std::string, std::string> kAnsweredBy = {
    {"Windmill (main)", "Windmill (main)/Sails"},
    {"WatermelonPatch (main)/watermelons(Clone)", "WatermelonPatch (main)/watermelons(Clone)/Watermelon"},
    {"PumpkinPatch (main)/Pumpkins", "PumpkinPatch (main)/Pumpkins/Pumpkin"},
    {"TomatoPatch (main)/Tomatos", "TomatoPatch (main)/Tomatos/Tomato"},
    {"CucumberPatch (main)/Cucumbers", "CucumberPatch (main)/Cucumbers/Cucumber"},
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
      if (const auto by = kAnsweredBy.find(prop); by != kAnsweredBy.end()) prop = by->second;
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

}  // namespace

// The farm's garden and jelly clouds, run by the program itself, headless: each vegetable
// answers a tap with its own states and clips in the order of its tap sequence, a tapped
// fruit drops and plops on the water, and a cloud held under a finger bursts and comes back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless_run.hpp"

namespace {

using nlohmann::json;

const std::vector<json>& Trace() {
  static const std::vector<json> trace = testing_support::TraceLines(
      testing_support::HeadlessTrace("--scene GameSceneFarm --size 1280x720 --seed 7 --seconds 60 --input '" +
                                         std::string(TAPFARM_TEST_DIR) + "/fixtures/farm/garden_and_clouds.json'",
                                     "farm_garden"));
  return trace;
}

// What `object` did from `fromMs` on, as "State" or "clip" lines, and when.
struct Did {
  std::string what;
  double atMs;
};
std::vector<Did> DoneBy(const std::string& object, double fromMs) {
  std::vector<Did> out;
  for (const auto& l : Trace()) {
    if (l["t_ms"].get<double>() < fromMs || l.value("object", "") != object) continue;
    if (l["kind"] == "anim_state") out.push_back({l["state"], l["t_ms"]});
    if (l["kind"] == "sound_played") out.push_back({l["clip"], l["t_ms"]});
  }
  return out;
}

struct Expected {
  std::string what;
  double afterMs;  // after the tap; -1: only its place in the order matters
};

struct Case {
  std::string object;
  double tapMs;
  std::vector<Expected> steps;  // the first of each, in order
};

TEST(FarmGardenTest, EachVegetableAnswersATapWithItsOwnStatesAndClipsInOrder) {
  const std::vector<Case> cases{
      // The name first, then the jump with its sound.
      {"OnionBed (main)/Onions(Clone)/Onion Jumping 1",
       35000,
       {{"Talks/onion_english", 0}, {"Jump", -1}, {"audio/jump", -1}, {"Main", -1}}},
      // An onion spoke last, so the lying one smiles without the name.
      {"OnionBed (main)/Onions(Clone)/Onion Lay 1", 36000, {{"Smile", 0}, {"audio/squeak", 0}, {"Main", 1500}}},
      {"PumpkinPatch (main)/Pumpkins/Pumpkin",
       18000,
       {{"GetBigger", 0}, {"Talks/pumpkin_english", 0}, {"audio/boing", -1}, {"GetSmaller", 10000}}},
      {"TomatoPatch (main)/Tomatos/Tomato",
       47000,
       {{"GetBigger", 0}, {"Talks/tomato_english", 0}, {"audio/squish", -1}, {"GetSmaller", 10000}}},
      // The smile and its sound at once, the name after the smile.
      {"Strawberry (main)",
       42000,
       {{"Smile", 0}, {"audio/sparkle", 0}, {"Main", 1000}, {"Talks/strawberry_english", -1}}},
      {"CucumberPatch (main)/Cucumbers/Cucumber",
       4500,
       {{"Jump", 0}, {"Talks/cucumber_english", 0}, {"audio/pop", 800}, {"Empty", 4100}}},
      {"CarrotBox (main)", 28000, {{"Talks/carrot_english", 0}, {"audio/crunch", -1}, {"Jump", -1}, {"Main", -1}}},
      {"WatermelonPatch (main)/watermelons(Clone)/Watermelon",
       8500,
       {{"Smile", 0}, {"Talks/watermelon_english", 0}, {"audio/ooh", -1}, {"Empty", 12000}}},
  };
  constexpr double kSlackMs = 80;  // the tap's own frames
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    const auto did = DoneBy(c.object, c.tapMs);
    std::size_t from = 0;
    double previous = c.tapMs;
    for (const auto& step : c.steps) {
      std::size_t i = from;
      while (i < did.size() && did[i].what != step.what) ++i;
      ASSERT_LT(i, did.size()) << step.what << " missing after " << (from ? did[from - 1].what : "the tap");
      EXPECT_GE(did[i].atMs, previous) << step.what;
      if (step.afterMs >= 0) {
        EXPECT_NEAR(did[i].atMs - c.tapMs, step.afterMs, kSlackMs) << step.what;
      }
      previous = did[i].atMs;
      from = i + 1;
    }
  }
}

TEST(FarmGardenTest, ATappedFruitFallsAndPlopsOnTheWaterSofterEachTime) {
  std::vector<double> plops;
  double fellAt = -1;
  for (const auto& l : Trace()) {
    if (l["kind"] != "sound_played") continue;
    if (l["object"] == "FruitTree (main)/Pear" && l["clip"] == "audio/whoosh" && fellAt < 0) fellAt = l["t_ms"];
    // Fallen, the pear has left its tree for the top of the scene.
    if (l["object"] == "Pear" && l["clip"] == "audio/splash") plops.push_back(l["volume"]);
  }
  EXPECT_NEAR(fellAt, 45000, 80);
  ASSERT_FALSE(plops.empty());
  EXPECT_LE(plops.size(), 8u);
  EXPECT_DOUBLE_EQ(plops[0], 1.0);
  for (std::size_t i = 2; i < plops.size(); ++i) EXPECT_NEAR(plops[i], 1.0 / static_cast<double>(i), 1e-3);
}

TEST(FarmGardenTest, ATappedCloudRainsOrThundersAndAHeldOneBurstsAndComesBack) {
  double effect = -1, burst = -1, appear = -1, empty = -1;
  for (const auto& l : Trace()) {
    const double t = l["t_ms"];
    if (l["kind"] == "anim_state" && l["object"] == "CloudDispatcher/cloud1") {
      if ((l["state"] == "Rain" || l["state"] == "Thunders") && effect < 0) effect = t;
      if (l["state"] == "Appear") appear = t;
      if (l["state"] == "Empty" && appear >= 0 && empty < 0) empty = t;
    }
    if (l["kind"] == "event" && l["type"] == "Explode" && l["fields"]["object"] == "CloudDispatcher/cloud1") burst = t;
  }
  EXPECT_NEAR(effect, 20000, 80);
  ASSERT_GT(burst, 30000) << "the held finger burst it";
  EXPECT_LT(burst, 34000) << "before the finger lifted";
  // Back after the burst particles' lifetime (1.2 s) and three seconds more.
  EXPECT_NEAR(appear - burst, 4200, 80);
  EXPECT_NEAR(empty - appear, 450, 80);
}

}  // namespace

// The sky scene run by the program itself, headless: a swipe down from the sun brings the
// night, a swipe down from the moon brings the day back, and each body answers taps only
// while it is up.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless_run.hpp"

namespace {

using nlohmann::json;

constexpr double kFrameMs = 1000.0 / 60.0;

struct Step {
  std::string what;
  double atMs;
};

std::vector<json> RunSky() {
  return testing_support::TraceLines(
      testing_support::HeadlessTrace(std::string("--scene GameSceneSky --seconds 18 --input '") + TAPFARM_TEST_DIR +
                                         "/fixtures/sky/day_and_night.json'",
                                     "sky"));
}

// The sun's and the moon's animator states and sounds, as "object:state" and "object:clip".
std::vector<Step> SkySteps(const std::vector<json>& trace) {
  std::vector<Step> steps;
  for (const auto& line : trace) {
    if (!line.contains("object") || !line["object"].is_string()) continue;
    const std::string object = line["object"];
    if (object != "sun" && object != "moon") continue;
    if (line["kind"] == "anim_state") steps.push_back({object + ":" + line["state"].get<std::string>(), line["t_ms"]});
    if (line["kind"] == "sound_played") steps.push_back({object + ":" + line["clip"].get<std::string>(), line["t_ms"]});
  }
  return steps;
}

TEST(SkySceneRun, DayTurnsToNightAndBackWithTapsOnlyForTheBodyThatIsUp) {
  const auto trace = RunSky();
  // A tap ends in the frame after the finger came down; a drag's swipe ends as it lifts.
  const double t = kFrameMs;
  const std::vector<Step> expected{
      {"sun:Main", 500 + t},
      {"sun:audio/sparkle", 500 + t},
      {"sun:Empty", 1800},
      // Down from the sun: the night comes.
      {"moon:Up", 2400 + t},
      {"sun:Down", 2400 + t},
      // The set sun ignores its tap at 6000; the risen moon rocks and then freezes, and its
      // second tap meanwhile does nothing.
      {"moon:Main", 6500 + t},
      {"moon:audio/owl", 6500 + t},
      // Down from the moon: the day comes back.
      {"sun:Up", 12400 + t},
      {"moon:Down", 12400 + t},
      {"sun:Main", 16000 + t},
      {"sun:audio/sparkle", 16000 + t},
      {"sun:Empty", 17300},
  };
  const auto steps = SkySteps(trace);
  std::vector<std::string> whats, expectedWhats;
  for (const auto& s : steps) whats.push_back(s.what);
  for (const auto& s : expected) expectedWhats.push_back(s.what);
  ASSERT_EQ(whats, expectedWhats);
  for (std::size_t i = 0; i < steps.size(); ++i)
    EXPECT_NEAR(steps[i].atMs, expected[i].atMs, 2 * kFrameMs) << steps[i].what << " (step " << i << ")";

  // The emitter dragged quickly follows with its drag sound; the slow swipe elsewhere does not move it.
  int dragSounds = 0;
  for (const auto& line : trace) {
    if (line["kind"] == "sound_played" && line["clip"] == "audio/plop") ++dragSounds;
    if (line["kind"] == "log") {
      EXPECT_NE(line["level"], "error") << line["text"];
      EXPECT_NE(line["level"], "exception") << line["text"];
    }
  }
  EXPECT_GE(dragSounds, 1);
}

// The meadow's worm, the snails and the keeper's vehicles, as "created path", "gone path",
// "rename path", "object:state".
TEST(SkySceneRun, AWormPopsUpWhereTheMeadowIsTappedSnailsComeAndTheKeeperSendsOneVehicleAtATime) {
  const auto trace = RunSky();
  std::vector<std::string> steps;
  for (const auto& line : trace) {
    if (!line.contains("object") || !line["object"].is_string()) continue;
    const std::string object = line["object"];
    if (!object.starts_with("Meadow/") && !object.starts_with("SnailGarden/") && !object.starts_with("VehicleKeeper/"))
      continue;
    const std::string kind = line["kind"];
    if (kind == "object_created") steps.push_back("created " + object);
    if (kind == "object_destroyed") steps.push_back("gone " + object);
    if (kind == "anim_state") steps.push_back(object + ":" + line["state"].get<std::string>());
  }
  const std::vector<std::string> expected{
      "created VehicleKeeper/SkyHelicopter(Clone)",
      "created Meadow/Worm(Clone)",
      "Meadow/Worm0:Main",
      // The first snail at 7 s; the helicopter gone past the right edge and the plane sent in.
      "created SnailGarden/Snail(Clone)",
      "SnailGarden/Snail0:Main",
      // The worm crawled off the left edge.
      "gone Meadow/Worm0",
      "gone VehicleKeeper/SkyHelicopter",
      "created VehicleKeeper/SkyPlane(Clone)",
      "created SnailGarden/Snail(Clone)",
      "SnailGarden/Snail1:Main",
      // The first snail, touched, hides and then comes out.
      "SnailGarden/Snail0:Empty",
      "SnailGarden/Snail0:Hide",
      "SnailGarden/Snail0:Main",
  };
  EXPECT_EQ(steps, expected);
}

TEST(SkySceneRun, TheTreeWakesItsOwlAndTheJelliesSoundWhenLetGo) {
  const auto trace = RunSky();
  std::vector<Step> steps;
  for (const auto& line : trace) {
    if (!line.contains("object") || !line["object"].is_string()) continue;
    const std::string object = line["object"];
    if (!object.starts_with("Jelly")) continue;
    if (line["kind"] == "anim_state") steps.push_back({object + ":" + line["state"].get<std::string>(), line["t_ms"]});
    if (line["kind"] == "sound_played") steps.push_back({object + ":" + line["clip"].get<std::string>(), line["t_ms"]});
  }
  const std::vector<Step> expected{
      // The owl peeks out as the finger lands on the tree, and hides once its call and 3 s are over.
      {"JellyTree/Owl:Main", 4500},
      {"JellyTree/Owl:audio/owl", 4500},
      {"JellyTree/Owl:Empty", 7500},
      // The strawberry stretched and let go, the pear tapped.
      {"JellyStrawberry:audio/jelly", 9800 + kFrameMs},
      {"JellyPear:audio/jelly", 10500 + kFrameMs},
  };
  std::vector<std::string> whats, expectedWhats;
  for (const auto& s : steps) whats.push_back(s.what);
  for (const auto& s : expected) expectedWhats.push_back(s.what);
  ASSERT_EQ(whats, expectedWhats);
  for (std::size_t i = 0; i < steps.size(); ++i)
    EXPECT_NEAR(steps[i].atMs, expected[i].atMs, 2 * kFrameMs) << steps[i].what << " (step " << i << ")";
}

}  // namespace

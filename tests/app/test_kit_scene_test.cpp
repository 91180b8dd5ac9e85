// The test scene of the core kit run by the program itself, headless: each tap's reaction in
// order and on time, from the trace; the spawners, bound and drag beside the characters.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/headless_run.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kFrameMs = 1000.0 / 60.0;

std::vector<json> RunTestKitScene(int seconds) {
  return testing_support::RunProgram("--scene TestKitScene --seconds " + std::to_string(seconds) + " --input '" +
                                         TAPFARM_TEST_DIR + "/fixtures/test_kit/input.json'",
                                     "test_kit");
}

struct Step {
  std::string what;
  double atMs;
};

// The speech-bubble characters and the tap-kit props, as "object:state", "object:active",
// "object:<kit step>", "object:destroyed" and "sound:clip"; the random child of "Kites" as
// "Kites/*".
std::vector<Step> KitSteps(const std::vector<json>& trace) {
  static const std::set<std::string> objects{"Sun",  "Moon", "Star",   "Teddy",      "Kites",
                                             "Drum", "Box",  "Popper", "RedBalloon", "Soap"};
  static const std::set<std::string> clips{
      "audio/sparkle", "audio/owl", "audio/bell", "audio/boing",  "audio/pop",
      "audio/slide",   "audio/ooh", "audio/drum", "audio/cymbal", "Talks/good_morning_english"};
  std::vector<Step> steps;
  for (const auto& line : trace) {
    const std::string kind = line["kind"];
    const double at = line["t_ms"];
    if (kind == "sound_played") {
      if (clips.count(line["clip"])) steps.push_back({"sound:" + line["clip"].get<std::string>(), at});
      continue;
    }
    if (!line.contains("object")) continue;
    std::string object = line["object"];
    if (!objects.count(object.substr(0, object.find('/')))) continue;
    if (object.rfind("Kites/", 0) == 0) object = "Kites/*";
    if (kind == "anim_state") steps.push_back({object + ":" + line["state"].get<std::string>(), at});
    if (kind == "object_active") steps.push_back({object + (line["active"].get<bool>() ? ":active" : ":inactive"), at});
    if (kind == "object_destroyed") steps.push_back({object + ":destroyed", at});
    if (kind == "behaviour") {
      const std::string sprite = line.contains("sprite") ? ":" + line["sprite"].get<std::string>() : "";
      steps.push_back({object + ":" + line["step"].get<std::string>() + sprite, at});
    }
  }
  return steps;
}

TEST(TestKitSceneTest, EveryTapIsAnsweredInOrderAndOnTime) {
  const auto trace = RunTestKitScene(22);
  // A tap ends in the frame after the finger came down.
  const double t = kFrameMs;
  const std::vector<Step> expected{
      // Every bubble starts hidden; one of the three toys is picked at start.
      {"Sun/talkBubble:inactive", 0},
      {"Moon/talkBubble:inactive", 0},
      {"Star/talkBubble:inactive", 0},
      {"Kites/*:active", t},
      // The sun: its bubble pops in beside its animation and tap sound.
      {"Sun/talkBubble:active", 1000 + t},
      {"Sun/talkBubble:In", 1000 + t},
      {"Sun:Main", 1000 + t},
      {"sound:audio/sparkle", 1000 + t},
      {"Sun:Empty", 2300},
      // Its open bubble, tapped, says its word.
      {"Sun/talkBubble:Saying", 2500 + t},
      {"sound:Talks/good_morning_english", 2500 + t},
      // The moon takes the one open bubble; its second tap meanwhile does nothing.
      {"Sun/talkBubble:Out", 5000 + t},
      {"Moon/talkBubble:active", 5000 + t},
      {"Moon/talkBubble:In", 5000 + t},
      {"Moon:Main", 5000 + t},
      {"sound:audio/owl", 5000 + t},
      {"Sun/talkBubble:inactive", 5500 + t},
      {"Moon:Empty", 6250},
      // The star's bubble stays hidden with voice-over off; the star still animates.
      {"Moon/talkBubble:Out", 6500 + t},
      {"Star/talkBubble:active", 6500 + t},
      {"Star/talkBubble:inactive", 6500 + t},
      {"Star/talkBubble:In", 6500 + t},
      {"Star:Main", 6500 + t},
      {"sound:audio/bell", 6500 + t},
      {"Moon/talkBubble:inactive", 7000 + t},
      // The box: hop with its sound, a new picture, then a spin; the second tap is refused.
      {"Box:Jumping", 8000 + t},
      {"sound:audio/boing", 8000 + t},
      {"sound:audio/pop", 8300 + t},
      {"Box:sprite:sprites/toys/teddy", 8300 + t},
      {"Star:Empty", 8500},
      {"Box:Main", 8800 + t},
      {"Box:rotate", 9300 + t},
      {"sound:audio/slide", 9300 + t},
      {"Box:Jumping", 11500 + t},
      {"sound:audio/boing", 11500 + t},
      {"sound:audio/pop", 11800 + t},
      {"Box:sprite:sprites/toys/ball", 11800 + t},
      {"Box:Main", 12300 + t},
      {"Box:rotate", 12800 + t},
      {"sound:audio/slide", 12800 + t},
      // The teddy jumps while its clip sounds; the drum sounds once per tap.
      {"Teddy:Jumping", 15000 + t},
      {"sound:audio/ooh", 15000 + t},
      {"sound:audio/drum", 16500 + t},
      {"sound:audio/drum", 16700 + t},
      {"Teddy:Main", 16700},
      // The popper's confetti for 1.2 s; its word waits for voice-over.
      {"Popper:particles_play", 17500 + t},
      {"sound:audio/cymbal", 17500 + t},
      {"Popper:particles_stop", 18700 + t},
      // The balloon pops away, the soap bubbles are gone.
      {"sound:audio/pop", 19500 + t},
      {"RedBalloon:inactive", 19650 + t},
      {"Soap:destroyed", 20800 + t},
  };
  const auto steps = KitSteps(trace);
  std::vector<std::string> whats;
  for (const auto& s : steps) whats.push_back(s.what);
  std::vector<std::string> expectedWhats;
  for (const auto& s : expected) expectedWhats.push_back(s.what);
  ASSERT_EQ(whats, expectedWhats);
  for (std::size_t i = 0; i < steps.size(); ++i)
    EXPECT_NEAR(steps[i].atMs, expected[i].atMs, 2 * kFrameMs) << steps[i].what << " (step " << i << ")";
  for (const auto& line : trace)
    if (line["kind"] == "log") {
      EXPECT_NE(line["level"], "error") << line["text"];
      EXPECT_NE(line["level"], "exception") << line["text"];
    }
}

// The spawners, the bounds and the drag, as "type object", "Destroy name" and "gone path".
std::vector<std::string> SpawnSteps(const std::vector<json>& trace) {
  static const std::set<std::string> events{"ObjectDispatched", "OnStartSwipe", "OnStopSwipe", "OnFastSwipe"};
  std::vector<std::string> steps;
  for (const auto& line : trace) {
    const std::string kind = line["kind"];
    if (kind == "event" && events.count(line["type"]))
      steps.push_back(line["type"].get<std::string>() + " " + line["fields"]["object"].get<std::string>());
    if (kind == "log" && line["text"].get<std::string>().starts_with("Destroy ")) steps.push_back(line["text"]);
    if (kind == "object_destroyed") {
      const std::string object = line["object"];
      if (object.starts_with("Meadow/") || object.starts_with("BalloonSky/")) steps.push_back("gone " + object);
    }
  }
  return steps;
}

TEST(TestKitSceneTest, SpawnersTheBoundAndTheDragAnswerInOrder) {
  const std::vector<std::string> expected{
      // The meadow's spawner is held off for its first 300 ms, so the tap at 100 ms grows nothing; then
      // each tap a flower, named after its template with the spawner's running number.
      "ObjectDispatched Meadow/KitFlower0", "ObjectDispatched Meadow/KitFlower1",
      // The ball is grabbed; the timer's first balloon comes 3 s after the start ("Normal" preset).
      "OnStartSwipe Ball", "ObjectDispatched BalloonSky/KitBalloon20",
      // Let go 250 ms after the finger lifted.
      "OnStopSwipe Ball", "ObjectDispatched BalloonSky/KitBalloon11",
      // Each flower lives six seconds; the first balloon reaches the bound beyond the right edge.
      "gone Meadow/KitFlower0", "gone Meadow/KitFlower1", "Destroy KitBalloon20", "gone BalloonSky/KitBalloon20",
      // Six quick taps: the sixth live flower sends the oldest away.
      "ObjectDispatched Meadow/KitFlower2", "ObjectDispatched BalloonSky/KitBalloon22",
      "ObjectDispatched Meadow/KitFlower3", "ObjectDispatched Meadow/KitFlower4", "ObjectDispatched Meadow/KitFlower5",
      "ObjectDispatched Meadow/KitFlower6", "ObjectDispatched Meadow/KitFlower7", "gone Meadow/KitFlower2",
      "Destroy KitBalloon11", "gone BalloonSky/KitBalloon11", "ObjectDispatched BalloonSky/KitBalloon13",
      // The apple fell onto the ground laid along the view's bottom, and slid left to the other bound.
      "Destroy Apple", "Destroy KitBalloon22", "gone BalloonSky/KitBalloon22",
      "ObjectDispatched BalloonSky/KitBalloon24", "gone Meadow/KitFlower3", "gone Meadow/KitFlower4",
      "gone Meadow/KitFlower5", "gone Meadow/KitFlower6", "gone Meadow/KitFlower7", "Destroy KitBalloon13",
      "gone BalloonSky/KitBalloon13", "ObjectDispatched BalloonSky/KitBalloon15", "Destroy KitBalloon24",
      "gone BalloonSky/KitBalloon24", "ObjectDispatched BalloonSky/KitBalloon26"};
  EXPECT_EQ(SpawnSteps(RunTestKitScene(22)), expected);
}

}  // namespace

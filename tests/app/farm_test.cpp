// The farm panorama run by the program itself, headless: every animal answers its tap in the
// order of its actions, the world follows a drag, and the zoom returns on time or on a swipe.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/headless_run.hpp"

namespace {

using nlohmann::json;

constexpr double kFrameMs = 1000.0 / 60.0;

std::vector<json> RunFarm(const std::string& fixture, int seconds) {
  return testing_support::RunProgram("--scene GameSceneFarm --seconds " + std::to_string(seconds) + " --input '" +
                                         TAPFARM_TEST_DIR + "/fixtures/farm/" + fixture + ".json'",
                                     "farm_" + fixture);
}

std::vector<json> Of(const std::vector<json>& trace, const std::string& kind) {
  std::vector<json> out;
  for (const auto& line : trace)
    if (line["kind"] == kind) out.push_back(line);
  return out;
}

// "Talking@0", "audio/goat@1000": a state or a clip and its time from the action's start.
struct Step {
  std::string what;
  double atMs;
};
Step ParseStep(const std::string& text) {
  const auto at = text.find('@');
  return {text.substr(0, at), std::stod(text.substr(at + 1))};
}
bool IsClip(const std::string& what) { return what.find('/') != std::string::npos; }

struct Animal {
  std::string voice;
  std::string sequenceSound;  // the main sound the tap sequence itself plays, if any
  std::vector<std::vector<std::string>> actions;
  bool nameFirst = true;  // else the action starts together with the name
  std::string performer;  // whose states answer the tap, when not the tapped object's
};

// The scene's animals by object path, with the clips the scene gives them.
const std::map<std::string, Animal>& Animals() {
  static const std::vector<std::string> sheepTalk{"Talking@0", "Main@1500"};
  static const std::map<std::string, Animal> animals{
      {"Cow White(Clone)", {"cow", "", {{"audio/cow@0", "Talking@0", "Main@1600"}}}},
      {"Turkey(Clone)", {"turkey", "", {{"audio/turkey@0", "Talking@0", "Main@1500"}}}},
      {"Dog White", {"dog", "", {{"audio/dog@0", "Talking@0", "Empty@1500"}}}},
      {"Cat", {"cat", "", {{"audio/cat@0", "Talking@0", "Main@700"}, {"Eating@0", "audio/lick@900", "Main@2500"}}}},
      {"Mouse Sitting",
       {"mouse", "", {{"audio/mouse@0", "Talking@0", "Main@1300"}, {"Smelling@0", "audio/smell@1000", "Main@3700"}}}},
      {"Fox", {"fox", "", {{"Smile@0", "audio/fox@1000", "Main@2700"}}}},
      {"Donkey", {"donkey", "audio/donkey", {{"Talking@0", "Main@1600"}}}},
      {"Horse", {"horse", "", {{"audio/horse@0", "Talking@0", "Empty@1500"}}}},
      {"Frog(Clone)",
       {"frog", "", {{"audio/frog@0", "Talking@0", "Main@600"}, {"Jumping@0", "audio/frog@300", "Main@1900"}}}},
      {"Rabbit(Clone)",
       {"rabbit", "", {{"audio/rabbit@0", "Talking@0", "Main@700"}, {"Eating@0", "audio/crunch@800", "Main@1800"}}}},
      {"Sheeps Family(Clone)/Sheep Black", {"sheep", "audio/sheep", {sheepTalk}}},
      {"Sheeps Family(Clone)/Sheep White", {"sheep", "audio/sheep", {sheepTalk}}},
      {"Sheeps Family(Clone)/Sheep Small", {"sheep", "audio/lamb", {sheepTalk}}},
      {"Goat(Clone)",
       {"goat",
        "",
        {{"audio/goat@0", "Talking@0", "Main@900"},
         {"audio/jump@0", "Walking@0", "Main@600"},
         {"Eating@0", "audio/eating@1000", "Main@3500"}}}},
      // The front row's animals keep their places; each has one action.
      {"Cow Small", {"cow", "", {{"audio/cow@0", "Talking@0", "Empty@1500"}}}},
      {"Hen", {"hen", "", {{"audio/hen@0", "Talking@0", "Empty@1500"}}}},
      {"Goat Small", {"goat", "", {{"audio/goat@0", "Talking@0", "Empty@1500"}}}},
      {"Rooster", {"rooster", "", {{"audio/rooster@0", "Talking@0", "Empty@1500"}}}},
      {"Sheep", {"sheep", "", {{"audio/sheep@0", "Talking@0", "Empty@1500"}}}},
      {"Pig", {"pig", "", {{"audio/pig@0", "Talking@0", "Empty@1500"}}}},
      // The moving animals, as the back row brings them. The pigs' grunt follows their name, so
      // only their actions are timed here.
      {"DuckPond (main)/Duck", {"duck", "audio/duck", {{"Talking@0", "Empty@700"}}}},
      {"MudPigs (main)/Mud/Pig Big", {"pig", "", {{"Lay@0", "Main@4500"}, {"Talk@0", "Main@600"}}, false}},
      {"MudPigs (main)/Mud",
       {"pig", "", {{"Lay@0", "Main@2200"}, {"Eating@0", "Main@1300"}}, false, "MudPigs (main)/Mud/Pig Small"}},
      {"MudPigs (main)/Mud/Pig Small", {"pig", "", {{"Lay@0", "Main@2200"}, {"Eating@0", "Main@1300"}}, false}},
      {"DogRun (main)/Dog Running",
       {"dog",
        "",
        {{"audio/dog@0", "Talking@0", "Main@700"},
         {"Seat@0", "audio/smell@800", "Main@3800"},
         {"Walking@0", "audio/dog@300", "Walking@800", "audio/dog@1100", "Main@1600"}}}},
      {"PigPen (main)/Piglet",
       {"pig", "", {{"Lay@0", "Main@2200"}, {"Eating@0", "Main@1300"}, {"Walking@0", "Main@2400"}}, false}},
  };
  return animals;
}

// Every tap of the fixture reaches the animal it names, which says its name and runs one of its
// actions: its states in order and on time, its clips with them.
void ExpectEveryTapAnswered(const std::string& fixture, int seconds, std::size_t tapCount) {
  const auto trace = RunFarm(fixture, seconds);
  const auto sounds = Of(trace, "sound_played");
  const auto states = Of(trace, "anim_state");
  std::vector<json> taps;
  for (const auto& line : Of(trace, "input"))
    if (line["action"] == "tap") taps.push_back(line);
  ASSERT_EQ(taps.size(), tapCount);

  std::optional<std::string> lastName;
  std::map<std::string, int> tapsOf;
  for (const auto& tap : taps) {
    const std::string path = tap["target"];
    SCOPED_TRACE(path + " tapped at " + std::to_string(tap["t_ms"].get<double>()));
    const Animal& animal = Animals().at(path);
    ++tapsOf[path];
    // The touch ends in the frame after the finger came down; the name goes out at once.
    const int endFrame = tap["frame"].get<int>() + 1;
    const double endMs = tap["t_ms"].get<double>() + kFrameMs;
    std::vector<std::string> names;
    for (const auto& s : sounds)
      if (s["frame"] == endFrame && s["clip"].get<std::string>().rfind("Talks/", 0) == 0) names.push_back(s["clip"]);
    const bool saysName = lastName != animal.voice;
    EXPECT_EQ(names,
              saysName ? std::vector<std::string>{"Talks/" + animal.voice + "_english"} : std::vector<std::string>{});
    lastName = animal.voice;
    if (tapsOf[path] == 2) {
      EXPECT_FALSE(saysName) << "a second tap keeps the name silent";
    }

    const std::string performer = animal.performer.empty() ? path : animal.performer;
    std::vector<json> own;
    for (const auto& s : states)
      if (s["object"] == performer && s["frame"].get<int>() >= endFrame) own.push_back(s);
    const std::vector<std::string>* chosen = nullptr;
    for (const auto& action : animal.actions) {
      std::size_t stateCount = 0;
      bool matches = true;
      for (const auto& text : action) {
        const Step step = ParseStep(text);
        if (IsClip(step.what)) continue;
        matches = matches && stateCount < own.size() && own[stateCount]["state"] == step.what;
        ++stateCount;
      }
      if (matches) chosen = &action;
    }
    ASSERT_NE(chosen, nullptr) << "states seen: " << json(own).dump();
    const double startMs = own.front()["t_ms"];
    if (saysName && animal.nameFirst) {
      EXPECT_GT(startMs, endMs + 100) << "the action comes after the name";
    }

    auto expected = *chosen;
    if (!animal.sequenceSound.empty()) expected.push_back(animal.sequenceSound + "@0");
    std::size_t stateIndex = 0;
    for (const auto& text : expected) {
      const Step step = ParseStep(text);
      if (!IsClip(step.what)) {
        EXPECT_NEAR(own[stateIndex++]["t_ms"].get<double>() - startMs, step.atMs, 3 * kFrameMs) << step.what;
        continue;
      }
      bool heard = false;
      for (const auto& s : sounds) {
        const double offset = s["t_ms"].get<double>() - startMs;
        heard = heard || (s["clip"] == step.what && offset > step.atMs - 1 && offset < step.atMs + 3 * kFrameMs);
      }
      EXPECT_TRUE(heard) << step.what << " at " << step.atMs << " ms into the action";
    }
  }
}

TEST(FarmTest, EveryAnimalAnswersItsTapWithItsNameThenOneOfItsActions) {
  ExpectEveryTapAnswered("tap_every_animal", 26, 16);  // the pig twice
}

// The three that the demo mode zooms on come first in the back row; each tap zooms on its
// animal, and the world waits for the zoom.
TEST(FarmTest, TheBackRowsFirstAnimalsAnswerAsTheyDriftIn) { ExpectEveryTapAnswered("tap_back_row_start", 20, 5); }

// The dog twice: its second run is another of its actions, never the one before.
TEST(FarmTest, TheMovingAnimalsAnswerTheirTapsAsTheBackRowBringsThem) {
  ExpectEveryTapAnswered("tap_moving_animals", 52, 8);
}

// The tractor comes along the back row with one passenger of three; a tap stops it while it
// says its name and plays its engine.
TEST(FarmTest, TheTractorComesWithOnePassengerAndAnswersATap) {
  const auto trace = RunFarm("tap_tractor", 36);
  const std::string tractor = "TractorLane (main)/Tractor";
  std::map<std::string, bool> passengers;
  for (const auto& line : Of(trace, "object_active")) {
    const std::string object = line["object"];
    if (object.rfind(tractor + "/", 0) == 0) passengers[object] = line["active"];
  }
  ASSERT_EQ(passengers.size(), 3u);
  int riding = 0;
  for (const auto& [name, active] : passengers) riding += active;
  EXPECT_EQ(riding, 1);
  std::vector<std::string> clips;
  for (const auto& line : Of(trace, "sound_played"))
    if (line["object"] == tractor) clips.push_back(line["clip"]);
  EXPECT_EQ(clips, (std::vector<std::string>{"Talks/tractor_english", "audio/tractor"}));
}

// The back row goes with the finger; a front-row animal goes with it too and is back in its
// place two seconds after the finger has let go.
TEST(FarmTest, ADragCarriesTheWorldWithTheFingerAndTheFrontRowComesBack) {
  const auto trace = RunFarm("drag_world", 4);
  std::vector<double> dogX, catX;
  for (const auto& line : Of(trace, "input")) {
    if (line["action"] != "tap") continue;
    if (line["target"] == "Dog White") dogX.push_back(line["pos"][0]);
    if (line["target"] == "Cat") catX.push_back(line["pos"][0]);
  }
  ASSERT_EQ(dogX.size(), 3u);
  ASSERT_EQ(catX.size(), 1u);
  // The cat began under the finger at about 400 px; the drift alone would have taken it about
  // 115 px to the left in that second, the drag brings it most of the way to 900 px.
  EXPECT_GT(catX[0], 700);
  EXPECT_GT(dogX[1] - dogX[0], 300) << "the dog went with the finger";
  EXPECT_NEAR(dogX[2], dogX[0], 2) << "and is back in its place";
}

TEST(FarmTest, TheZoomReturnsAfterItsResetTimeOrOnAWideSwipe) {
  const auto trace = RunFarm("zoom_reset", 12);
  std::vector<std::pair<std::string, double>> focus;
  for (const auto& line : Of(trace, "event"))
    if (line["type"] == "FocusOn" || line["type"] == "FocusOff") {
      EXPECT_EQ(line["fields"]["sender"], "Goat(Clone)");
      focus.emplace_back(line["type"], line["t_ms"]);
    }
  std::vector<double> drags;
  for (const auto& line : Of(trace, "input"))
    if (line["action"] == "drag") drags.push_back(line["t_ms"]);
  ASSERT_EQ(focus.size(), 4u);
  ASSERT_EQ(drags.size(), 1u);
  const std::vector<std::string> types{focus[0].first, focus[1].first, focus[2].first, focus[3].first};
  EXPECT_EQ(types, (std::vector<std::string>{"FocusOn", "FocusOff", "FocusOn", "FocusOff"}));
  // The 3 s countdown of the goat starts once the 1 s glide has ended.
  EXPECT_NEAR(focus[1].second - focus[0].second, 4000, 3 * kFrameMs);
  EXPECT_GT(focus[3].second, drags[0]) << "the swipe, not the countdown";
  EXPECT_LT(focus[3].second, drags[0] + 300);
  EXPECT_LT(focus[3].second - focus[2].second, 4000);
}

}  // namespace

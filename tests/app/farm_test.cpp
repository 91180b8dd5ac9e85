// The farm panorama run by the program itself, headless: every animal answers its tap in the
// order of its actions, the world follows a drag, and the zoom returns on time or on a swipe.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kFrameMs = 1000.0 / 60.0;

std::vector<json> RunFarm(const std::string& fixture, int seconds) {
  // A preference folder of its own and a fixed language: nothing of an earlier run counts.
  const fs::path dir = fs::path(::testing::TempDir()) / ("tapfarm_farm_" + std::to_string(::getpid()) + "_" + fixture);
  fs::remove_all(dir);
  fs::create_directories(dir / "prefs");
  const fs::path trace = dir / (fixture + ".jsonl");
  const std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy TAPFARM_QUIET=1 '") +
                              TAPFARM_BINARY + "' --headless --scene GameSceneFarm --seconds " +
                              std::to_string(seconds) + " --input '" + TAPFARM_TEST_DIR + "/fixtures/farm/" + fixture +
                              ".json' --trace '" + trace.string() + "' --prefs '" + (dir / "prefs").string() +
                              "' --language English";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<json> lines;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  fs::remove_all(dir);
  return lines;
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
};

// The scene's animals by object path, with the clips the scene gives them.
const std::map<std::string, Animal>& Animals() {
  static const std::vector<std::string> sheepTalk{"Talking@0", "Main@1500"};
  static const std::map<std::string, Animal> animals{
      {"Cow White(Clone)", {"cow", "", {{"audio/cow@0", "Talking@0", "Main@1600"}}}},
      {"Turkey(Clone)", {"turkey", "", {{"audio/turkey@0", "Talking@0", "Main@1500"}}}},
      {"Dog White", {"dog", "", {{"audio/dog@0", "Talking@0", "Main@700"}, {"Seat@0", "audio/dog@800", "Main@3000"}}}},
      {"Cat", {"cat", "", {{"audio/cat@0", "Talking@0", "Main@700"}, {"Eating@0", "audio/lick@900", "Main@2500"}}}},
      {"Mouse Sitting",
       {"mouse", "", {{"audio/mouse@0", "Talking@0", "Main@1300"}, {"Smelling@0", "audio/smell@1000", "Main@3700"}}}},
      {"Fox", {"fox", "", {{"Smile@0", "audio/fox@1000", "Main@2700"}}}},
      {"Donkey", {"donkey", "audio/donkey", {{"Talking@0", "Main@1600"}}}},
      {"Horse", {"horse", "audio/horse", {{"Talking@0", "Main@1400"}}}},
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
      {"Cow Small", {"cow", "", {{"audio/cow@0", "Talking@0", "Main@1600"}, {"audio/bell@0", "Bell@0", "Main@1500"}}}},
      {"Fox Small", {"fox", "", {{"Smile@0", "audio/fox@0", "Main@1000"}}}},
      {"Goat Small",
       {"goat", "", {{"audio/goat@0", "Talking@0", "Main@900"}, {"Walking@0", "audio/goat@300", "Main@1200"}}}},
      {"Rabbit Big", {"rabbit", "", {{"audio/rabbit@0", "Talking@0", "Main@700"}}}},
      {"Sheep", {"sheep", "audio/sheep", {sheepTalk}}},
      {"Stork", {"stork", "", {{"audio/stork@0", "Talking@0", "Main@2300"}}}},
      {"Pig", {"pig", "audio/pig", {{"Talking@0", "Main@560"}}}},
  };
  return animals;
}

TEST(FarmTest, EveryAnimalAnswersItsTapWithItsNameThenOneOfItsActions) {
  const auto trace = RunFarm("tap_every_animal", 26);
  const auto sounds = Of(trace, "sound_played");
  const auto states = Of(trace, "anim_state");
  std::vector<json> taps;
  for (const auto& line : Of(trace, "input"))
    if (line["action"] == "tap") taps.push_back(line);
  ASSERT_EQ(taps.size(), Animals().size() + 1) << "every animal, and the pig twice";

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

    std::vector<json> own;
    for (const auto& s : states)
      if (s["object"] == path && s["frame"].get<int>() >= endFrame) own.push_back(s);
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
    if (saysName) {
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

TEST(FarmTest, ADragCarriesTheWorldWithTheFinger) {
  const auto trace = RunFarm("drag_world", 3);
  std::vector<double> dogX;
  for (const auto& line : Of(trace, "input"))
    if (line["target"] == "Dog White") dogX.push_back(line["pos"][0]);
  ASSERT_EQ(dogX.size(), 2u);
  // The drift alone takes the dog about 115 px to the left in that second; the 610 px drag
  // to the right brings it most of the way along.
  EXPECT_GT(dogX[1] - dogX[0], 400);
}

TEST(FarmTest, TheZoomReturnsAfterItsResetTimeOrOnAWideSwipe) {
  const auto trace = RunFarm("zoom_reset", 10);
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

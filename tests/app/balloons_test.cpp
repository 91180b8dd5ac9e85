// The balloon game run by the program itself, headless, in Arabic: every burst balloon is
// answered and named in Arabic, letters included, and four quick bursts set off the fireworks.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless_run.hpp"

namespace {

using nlohmann::json;

// The seed and window size are fixed, so the fixture's taps meet the same balloons in each run.
std::vector<json> RunBalloons(const std::string& language, int seconds, const std::string& input) {
  return testing_support::RunProgram("--scene GameSceneBalloons --size 1280x720 --seed 5 --seconds " +
                                         std::to_string(seconds) + " --input '" + TAPFARM_TEST_DIR +
                                         "/fixtures/balloons/" + input + "'",
                                     "balloons", {.language = language});
}

// Searching backwards from position 0 can only match at the very start, so the rest of the text is
// not scanned.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The reaction of each picture, as the scene file sets it.
std::map<std::string, std::string> ReactionsByPicture() {
  std::ifstream in(std::string(TAPFARM_ASSET_DIR) + "/scenes/GameSceneBalloons.json");
  const json scene = json::parse(in);
  std::map<std::string, std::string> out;
  for (const auto& o : scene["objects"])
    for (const auto& c : o.value("components", json::array()))
      if (c["type"] == "BalloonPopEngine")
        for (const auto& row : c["Objects"]) out[row["ImageName"]] = row["TypeOfAction"];
  // Should a picture appear in several rows, the last one decides its reaction.
  return out;
}

// A burst, tied to its frame so that the sounds and objects it causes can be looked up there.
struct Pop {
  std::int64_t frame;
  std::string picture;
};

TEST(BalloonsSceneTest, EveryBurstInArabicIsAnsweredAndNamedInArabicAndFourQuickOnesSetOffTheFireworks) {
  const auto trace = RunBalloons("Arabic", 40, "pop_in_arabic.json");
  std::vector<Pop> pops;
  // The lines are grouped by frame because a burst and its answer are separate lines that share a
  // frame number.
  std::map<std::int64_t, std::vector<json>> byFrame;
  for (const auto& l : trace) {
    byFrame[l["frame"].get<std::int64_t>()].push_back(l);
    if (l["kind"] == "event" && l["type"] == "BalloonPopped")
      pops.push_back({l["frame"].get<std::int64_t>(), l["fields"]["ImageName"].get<std::string>()});
    if (l["kind"] == "log") {
      EXPECT_NE(l["level"], "error") << l["text"];
    }
  }
  // Enough bursts for the checks to mean something; it also guarantees the fourth one read further
  // down.
  ASSERT_GE(pops.size(), 12u);
  const auto reactions = ReactionsByPicture();
  int letters = 0;
  for (const auto& pop : pops) {
    SCOPED_TRACE(pop.picture);
    // The part after the last slash names the voice clip: a picture ending in "/cow" needs
    // "Talks/cow_arabic". Without a slash, npos + 1 wraps to 0 and the whole text is kept.
    const std::string name = pop.picture.substr(pop.picture.rfind('/') + 1);
    const bool letter = StartsWith(pop.picture, "sprites/letters/");
    if (letter) {
      EXPECT_TRUE(StartsWith(pop.picture, "sprites/letters/arabic/")) << "the letters of the language";
      ++letters;
    }
    // Letters need no row in the scene file, as they are held to the Blast reaction. For other
    // pictures this check keeps the at() below from throwing.
    ASSERT_TRUE(letter || reactions.count(pop.picture)) << "a picture without a reaction";
    const std::string reaction = letter ? "Blast" : reactions.at(pop.picture);
    bool named = false;
    bool answered = false;
    for (const auto& l : byFrame[pop.frame]) {
      const std::string kind = l["kind"];
      const std::string object = l.value("object", "");
      const std::string clip = l.value("clip", "");
      if (kind == "sound_played" && clip == "Talks/" + name + "_arabic") named = true;
      if (reaction == "Blast") answered |= kind == "sound_played" && object == "Blast";
      // Talk clips are excluded, or the spoken name would pass as the answer as well.
      if (reaction == "OnlySound")
        answered |= kind == "sound_played" && object == "BalloonPop" && !StartsWith(clip, "Talks/");
      if (reaction == "VehicleDispatch")
        answered |= (kind == "object_created" && StartsWith(object, "Vehicles/")) || clip == "audio/honk" ||
                    clip == "audio/siren" || clip == "audio/horn";
      if (reaction == "ShowObjectInPosition") answered |= kind == "object_created" && StartsWith(object, "Shown/");
    }
    // A character shown less than 300 ms before is still making room: the name alone answers.
    if (reaction == "ShowObjectInPosition" && !answered)
      for (auto f = pop.frame - 18; f < pop.frame; ++f)
        for (const auto& l : byFrame[f])
          answered |= l["kind"] == "object_created" && StartsWith(l["object"].get<std::string>(), "Shown/");
    EXPECT_TRUE(named);
    EXPECT_TRUE(answered) << reaction;
  }
  // Makes sure the letter branch above was really exercised.
  EXPECT_GE(letters, 2);

  long celebrations = 0;
  for (const auto& l : trace) celebrations += l["kind"] == "sound_played" && l["clip"] == "audio/tada";
  EXPECT_GE(celebrations, 1);
  // Index 3 is the fourth burst, and the fanfare must sound in that very frame, not merely
  // somewhere in the run.
  const auto fourth = pops.at(3).frame;
  bool cheeredAtTheFourth = false;
  for (const auto& l : byFrame[fourth]) cheeredAtTheFourth |= l["kind"] == "sound_played" && l["clip"] == "audio/tada";
  EXPECT_TRUE(cheeredAtTheFourth) << "the four taps of the fixture come within one second";
}

}  // namespace

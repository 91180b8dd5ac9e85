// The pair game run by the program itself, headless: each turn the three containers are
// tapped left to right, so every turn has its match and its wrong taps, for ten turns.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless_run.hpp"

namespace {

using nlohmann::json;

bool StartsWith(const json& line, const char* key, const std::string& prefix) {
  return line.contains(key) && line[key].is_string() && line[key].get<std::string>().rfind(prefix, 0) == 0;
}

TEST(PairsSceneRun, TenPairsAreMatchedInARowWithWrongTapsBetweenThem) {
  const auto trace = testing_support::TraceLines(
      testing_support::HeadlessTrace(std::string("--scene GameScenePairs --seconds 176 --seed 5 --input '") +
                                         TAPFARM_TEST_DIR + "/fixtures/pairs/ten_turns.json'",
                                     "pairs"));
  int matches = 0, bigPictures = 0, wrongReactions = 0, balloons = 0, pairsGone = 0;
  for (const auto& line : trace) {
    const std::string kind = line["kind"];
    if (kind == "log") {
      EXPECT_NE(line["level"], "error") << line["text"];
      EXPECT_NE(line["level"], "exception") << line["text"];
    }
    if (kind == "sound_played" && line["clip"] == "audio/match") ++matches;
    // A wrongly tapped picture answers with its own animation while it sits in its container.
    if (kind == "anim_state" && StartsWith(line, "object", "Container") && line["state"] != "Main" &&
        line["state"] != "Empty")
      ++wrongReactions;
    if (kind == "object_created" && StartsWith(line, "object", "PairGame/Pair") &&
        line["object"].get<std::string>().find("Balloon") == std::string::npos)
      ++bigPictures;
    if (kind == "object_created" && StartsWith(line, "object", "PairGame/PairBalloon")) ++balloons;
    if (kind == "object_destroyed" && StartsWith(line, "object", "PairGame/Pair") &&
        line["object"].get<std::string>().find("Balloon") == std::string::npos)
      ++pairsGone;
  }
  EXPECT_EQ(matches, 10);
  EXPECT_EQ(pairsGone, 10) << "each matched pair left";
  EXPECT_EQ(bigPictures, 11) << "a new pair came after each match";
  EXPECT_GE(wrongReactions, 10);
  EXPECT_GE(balloons, 10 * 5 - 10) << "balloons rose as the pairs left";
}

}  // namespace

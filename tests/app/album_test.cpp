// The photo album run by the program itself: paging right through the photos, each page's
// bubble says that animal's name, and its animal peeks in from a corner.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless_run.hpp"

namespace {

using nlohmann::json;

TEST(Album, PagesThroughThePhotosAndSaysEachAnimalsName) {
  // Each page takes 2500 ms: the bubble is tapped at 800, 3300 and 5800 ms, the right button at
  // 2000, 4500 and 7000 ms.
  json events = json::array();
  for (int page = 0; page < 3; ++page) {
    events.push_back({{"at_ms", 800 + page * 2500}, {"tap", "talkBubble"}});
    events.push_back({{"at_ms", 2000 + page * 2500}, {"tap", "ButtonRight"}});
  }
  // The third tap on the right button has already led to a fourth page, so one step left returns
  // to the third, the horse, which is then named a second time.
  events.push_back({{"at_ms", 9000}, {"tap", "ButtonLeft"}});
  events.push_back({{"at_ms", 10500}, {"tap", "talkBubble"}});
  const std::string input = ::testing::TempDir() + "/album_input_" + std::to_string(::getpid()) + ".json";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // program reads it.
  std::ofstream(input) << json{{"events", events}}.dump();
  const auto trace = testing_support::TraceLines(
      testing_support::HeadlessTrace("--scene GameSceneAlbum --seconds 14 --input '" + input + "'", "album"));

  std::vector<std::string> names;
  int appear = 0;
  for (const auto& line : trace) {
    // Only clips under Talks/ are names; other sounds would upset the exact list compared below.
    if (line["kind"] == "sound_played" && line["clip"].get<std::string>().starts_with("Talks/"))
      names.push_back(line["clip"]);
    if (line["kind"] == "anim_state" && line["object"] == "Corner/BottomLeftContainer" && line["state"] == "Appear")
      ++appear;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Talks/cow_english", "Talks/pig_english", "Talks/horse_english",
                                             "Talks/horse_english"}))
      << "the fourth tap is on the page turned back to";
  EXPECT_GE(appear, 2) << "the animal of a new page peeks in after the old one hid";
}

}  // namespace

// The farm's demo mode run by the program itself: left alone, it zooms onto each of its eight
// animals and patches in turn, shows the photo and moves on to the next.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/headless_run.hpp"

namespace {

const std::set<std::string> kDemoObjects{"Cow White(Clone)", "watermelons(Clone)",  "Turkey(Clone)",
                                         "Frog(Clone)",      "Goat(Clone)",         "Onions(Clone)",
                                         "Rabbit(Clone)",    "Sheeps Family(Clone)"};

TEST(FarmDemo, LeftAloneItShowsAllEightOneAfterAnotherEachWithItsPhoto) {
  const auto trace = testing_support::RunProgram("--scene FarmDemo --seconds 90", "farm_demo");
  std::vector<std::string> shown;
  std::string onScreen;  // the object the camera is on, empty between shows
  bool photoShown = false;
  for (const auto& line : trace) {
    if (line["kind"] == "log" && line["level"] != "info") ADD_FAILURE() << line.dump();
    if (line["kind"] == "object_active" && line["object"] == "BackMenu/PhotoFrameFactory/PhotoFrame" &&
        line["active"] && !onScreen.empty())
      photoShown = true;
    if (line["kind"] != "event") continue;
    const std::string sender = line["fields"].value("sender", "");
    if (line["type"] == "FocusOn") {
      EXPECT_TRUE(onScreen.empty()) << sender << " while the camera is still on " << onScreen;
      onScreen = sender;
      photoShown = false;
      shown.push_back(sender);
    }
    if (line["type"] == "FocusOff") {
      EXPECT_EQ(sender, onScreen);
      EXPECT_TRUE(photoShown) << sender << ": no photo";
      onScreen.clear();
    }
  }
  EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), kDemoObjects);
  EXPECT_EQ(shown.size(), kDemoObjects.size()) << "each once";
}

}  // namespace

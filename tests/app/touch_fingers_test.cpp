// Several fingers at once on the kit scene, run by the program itself: while a drag's end is
// held back in case its finger comes down again, another finger's tap goes to what it touched,
// and a touch the system takes away lets go of the drag.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless_run.hpp"

namespace {

using nlohmann::json;

std::vector<json> FingersTrace() {
  return testing_support::TraceLines(
      testing_support::HeadlessTrace(std::string("--scene TestKitScene --seconds 4 --input '") + TAPFARM_TEST_DIR +
                                         "/fixtures/touch/fingers.json' --seed 7",
                                     "touch_fingers"));
}

// "touch 0 began Teddy", "swipe 2 ended Ball", "OnStopSwipe Ball", "Teddy Jumping", ...
std::vector<std::string> Story(const std::vector<json>& trace) {
  std::vector<std::string> story;
  for (const auto& line : trace) {
    const std::string kind = line["kind"];
    if (kind == "touch" || kind == "swipe") {
      std::string hits;
      for (const auto& hit : line["hits"])  // the still props only: balloons float by at random
        if (hit == "Meadow" || hit == "Teddy" || hit == "Ball") hits += " " + hit.get<std::string>();
      story.push_back(kind + " " + std::to_string(line["finger"].get<int>()) + " " + line["phase"].get<std::string>() +
                      hits);
    } else if (kind == "event" && line["type"].get<std::string>().find("Swipe") != std::string::npos) {
      story.push_back(line["type"].get<std::string>() + " " + line["fields"]["object"].get<std::string>());
    } else if (kind == "anim_state" && line["object"] == "Teddy" && line["state"] != "Main") {
      story.push_back("Teddy " + line["state"].get<std::string>());
    }
  }
  return story;
}

TEST(TouchFingersTest, ATapDuringAHeldDragEndAndACancelledDragEachGoWhereTheyBelong) {
  const auto story = Story(FingersTrace());
  const std::vector<std::string> expected{
      "touch 0 began Meadow",  // rests
      "touch 1 began",         // rests on the sky
      "touch 2 began Ball", "OnStartSwipe Ball",
      // finger 2 lifts from its drag: its end is held back
      "touch 0 ended Meadow",
      // a new finger takes the free id 0, whose last gesture was on the meadow
      "touch 0 began Teddy", "touch 0 ended Teddy", "Teddy Jumping",
      // the hold runs out: the drag's end arrives
      "swipe 2 ended Ball", "touch 2 ended Ball", "OnStopSwipe Ball", "touch 1 ended",
      // a drag the system takes away
      "touch 0 began Ball", "OnStartSwipe Ball", "touch 0 cancelled Ball", "OnStopSwipe Ball"};
  EXPECT_EQ(story, expected);
}

}  // namespace

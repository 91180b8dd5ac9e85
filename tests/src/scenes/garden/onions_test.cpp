/*
 * Checks how a bed of onions performs its movie turn: which states and sounds are recorded, and
 * how many milliseconds after the start. Bed builds the scene JSON, Make turns it into live
 * objects and empties the recorded lines, and PlayForMovie returns a task that the tests watch
 * while RunMs moves time on. Expected times are counted from the start plus the length of the
 * spoken name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "garden_fixture.hpp"
#include "src/scenes/garden/onions_controller.hpp"

namespace {

using garden_test::GardenTest;

// One frame at 60 per second, about 16.7 ms, used as the unit of tolerance when recorded times are
// compared.
constexpr double kFrameMs = 1000.0 / 60.0;

// A name left out of jumping, or lying passed as false, gives a bed that lacks that onion.
nlohmann::json Bed(const std::vector<std::string>& jumping, bool lying) {
  nlohmann::json children = nlohmann::json::array();
  for (const auto& name : jumping) children.push_back(garden_test::Vegetable(name, "OnionController", "audio/jump"));
  if (lying) children.push_back(garden_test::Vegetable("Onion Lay 1", "Onion2Controller", "audio/plop"));
  return {{"name", "Onions"}, {"components", {{{"type", "OnionsController"}}}}, {"children", children}};
}

class OnionsTest : public GardenTest {};

TEST_F(OnionsTest, TheNameThenThreeJumps700MsApartThenTheLyingOnionSmiles) {
  const auto bed = Make(Bed({"Onion Jumping 1", "Onion Jumping 2", "Onion Jumping 3"}, true));
  const double start = NowMs();
  auto movie = bed->GetComponent<OnionsController>()->PlayForMovie();
  const double name = LengthMs("Talks/carrot_english");
  // This stops between the smile's start at name + 2100 and the last ends at name + 3600; the next
  // 1000 ms goes past them.
  RunMs(name + 3000);
  EXPECT_FALSE(movie.IsCompleted()) << "the third jump and the smile still run";
  RunMs(1000);
  EXPECT_TRUE(movie.IsCompleted());
  EXPECT_NEAR(After("sound:Talks/carrot_english", start), 0, kFrameMs);
  EXPECT_NEAR(After("Onions/Onion Jumping 1:Jump", start), name, 2 * kFrameMs);
  EXPECT_NEAR(After("Onions/Onion Jumping 2:Jump", start), name + 700, 2 * kFrameMs);
  EXPECT_NEAR(After("Onions/Onion Jumping 3:Jump", start), name + 1400, 2 * kFrameMs);
  EXPECT_NEAR(After("Onions/Onion Lay 1:Smile", start), name + 2100, 2 * kFrameMs);
  EXPECT_NEAR(After("sound:audio/plop", start), name + 2100, 2 * kFrameMs);
  // The last to end: the third jump (1400 + 2200) or the smile (2100 + 1500), both at 3600.
  EXPECT_NEAR(After("Onions/Onion Jumping 3:Main", start), name + 3600, 2 * kFrameMs);
  EXPECT_NEAR(After("Onions/Onion Lay 1:Main", start), name + 3600, 2 * kFrameMs);
}

TEST_F(OnionsTest, AnOnionAlreadyActingSitsItsTurnOut) {
  const auto bed = Make(Bed({"Onion Jumping 1", "Onion Jumping 2", "Onion Jumping 3"}, true));
  Tap({Id(bed->transform()->Find("Onion Jumping 2")->gameObject())});
  RunMs(100);
  auto movie = bed->GetComponent<OnionsController>()->PlayForMovie();
  RunMs(8000);
  EXPECT_TRUE(movie.IsCompleted());
  // The tap made this one jump, so the movie added none, while the third onion still took its
  // turn.
  EXPECT_EQ(Count("Onions/Onion Jumping 2:Jump"), 1);
  EXPECT_EQ(Count("Onions/Onion Jumping 3:Jump"), 1);
}

TEST_F(OnionsTest, MissingOnionsAreNamedOnceAndTheOthersStillPerform) {
  const auto bed = Make(Bed({"Onion Jumping 1"}, false));
  // The warnings are already there after Make, before the movie; the equal count at the end shows
  // that playing adds none.
  ASSERT_EQ(warnings.size(), 3u) << testing::PrintToString(warnings);
  for (const char* missing : {"Onion Jumping 2", "Onion Jumping 3", "Onion Lay 1"})
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
      return w.find(missing) != std::string::npos;
    })) << missing;
  auto movie = bed->GetComponent<OnionsController>()->PlayForMovie();
  RunMs(6000);
  EXPECT_TRUE(movie.IsCompleted());
  EXPECT_EQ(Count("Onions/Onion Jumping 1:Jump"), 1);
  EXPECT_EQ(warnings.size(), 3u);
}

}  // namespace

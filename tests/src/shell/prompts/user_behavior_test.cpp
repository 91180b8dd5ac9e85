/*
 * Checks how touches and screen changes become a usage history, and how that history decides the
 * two prompts on quitting. Pushed input events raise ClickCounter on the next frame; Walk
 * publishes screen changes on the virtual clock, each one closing the entry before it. The table
 * of cases then asks both quit rules about a single walk, with values on either side of the
 * limits. Counter and history are static, so the fixture resets them around each test.
 */
#include "src/shell/prompts/user_behavior.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/time/time.hpp"
#include "prompts_fixture.hpp"

namespace {

using prompts_test::PromptsTest;
using prompts_test::Visit;

class UserBehaviorTest : public PromptsTest {
 protected:
  // Only queues the event; it is counted when a frame runs. The finger number tells touches apart,
  // since the position is the same for all.
  static void Push(engine::InputEvent::Kind kind, std::int64_t finger) {
    engine::InputEvent e;
    e.kind = kind;
    e.platformFinger = finger;
    e.position = {100, 100};
    engine::Input::PushEvent(e);
  }
};

TEST_F(UserBehaviorTest, CountsEachNewTouchOnceAndTheMouseOnlyWithoutTouches) {
  Push(engine::InputEvent::Kind::FingerDown, 1);
  Push(engine::InputEvent::Kind::FingerDown, 2);
  Push(engine::InputEvent::Kind::FingerDown, 3);
  RunFrames(1);
  EXPECT_EQ(UserBehavior::ClickCounter, 3);

  Push(engine::InputEvent::Kind::FingerMove, 1);
  RunFrames(3);
  EXPECT_EQ(UserBehavior::ClickCounter, 3) << "held and moved fingers are not new touches";

  // The fingers must be lifted first, because the mouse counts only while nothing touches the
  // screen.
  for (const auto finger : {1, 2, 3}) Push(engine::InputEvent::Kind::FingerUp, finger);
  RunFrames(2);
  engine::InputEvent mouse;
  mouse.kind = engine::InputEvent::Kind::MouseDown;
  engine::Input::PushEvent(mouse);
  RunFrames(1);
  EXPECT_EQ(UserBehavior::ClickCounter, 4);
}

TEST_F(UserBehaviorTest, RecordsEveryScreenWithItsUtcTimeAndClosesThePreviousOne) {
  // Read before the walk: the first screen is announced before any time passes, so its date equals
  // this exactly.
  const auto start = engine::Time::Now();
  Walk({{"GameSceneFarm", 0, 30}, {"SceneSelector", 0, 10}, {"Menu", 0, 0}});
  const auto& history = UserBehavior::SceneChanges();
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[0].ScreenName, "GameSceneFarm");
  EXPECT_EQ(history[0].Date, start);
  EXPECT_DOUBLE_EQ(history[0].DurationInSec, 30);
  EXPECT_DOUBLE_EQ(history[1].DurationInSec, 10);
  EXPECT_DOUBLE_EQ(history[2].DurationInSec, 0) << "the latest entry is still open";
  EXPECT_EQ(history[2].Date, start + std::chrono::seconds(40));
  EXPECT_DOUBLE_EQ(UserBehavior::ScreenChangeInLast2min(), 3);
  // The clock is now at 150 seconds. The entries from 0, 30 and 40 seconds are 150, 120 and 110
  // seconds old, so only the last is inside the two minutes.
  RunSeconds(110);
  EXPECT_DOUBLE_EQ(UserBehavior::ScreenChangeInLast2min(), 1) << "entries exactly two minutes old no longer count";
}

// One history with the answers expected from both rules.
struct RuleCase {
  // Also becomes the test's name, so it must be unique and hold only characters a test name
  // allows.
  const char* what;
  int runs;
  // The run count must be greater than this: 4 passes with 3, while 3 does not. Zero switches the
  // review off, however many runs there were.
  int reviewAfterRuns;
  std::vector<Visit> walk;
  bool rateUs;
  bool review;
  // The test framework calls this to print a failing case by name instead of as raw bytes.
  friend void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.what; }
};

// Sits just inside the tap limits: two taps from selector to menu and two from menu to quit, where
// three would matter. The nine before the selector do not count against it.
const std::vector<Visit> kPurposefulWalkOut = {
    {"GameSceneFarm", 5, 240}, {"SceneSelector", 9, 20}, {"Menu", 2, 20}, {"QuitPanel", 2, 0}};

class QuitRulesTest : public UserBehaviorTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(QuitRulesTest, FollowTheWayOut) {
  const auto& c = GetParam();
  GlobalSettings::RunCntValue = c.runs;
  GlobalSettings::ShowInAppReviewOnQuitRunCnt = c.reviewAfterRuns;
  // The last visit lasts zero seconds, so the rules are asked at the moment the quit panel opens.
  Walk(c.walk);
  EXPECT_EQ(UserBehavior::ShowRateUsOnQuit(), c.rateUs);
  EXPECT_EQ(UserBehavior::ShowInAppReviewOnQuit(), c.review);
}

// The cases mostly change one condition of the purposeful walk. Exactly 180 seconds of play is too
// little, while 100 and 90 seconds in two game scenes add up to 190 and pass. FiveRecentChanges
// has screens at 240, 250, 260, 270 and 280 seconds, all within two minutes, which blocks both
// prompts. Three taps between menu and quit block only the rating; three between selector and menu
// block both.
INSTANTIATE_TEST_SUITE_P(
    Histories, QuitRulesTest,
    ::testing::Values(
        RuleCase{"PurposefulWalkOut", 4, 3, kPurposefulWalkOut, true, true},
        RuleCase{"FiveRecentChanges",
                 4,
                 3,
                 {{"GameSceneFarm", 0, 240},
                  {"SceneSelector", 0, 10},
                  {"Options", 0, 10},
                  {"SceneSelector", 0, 10},
                  {"Menu", 0, 10},
                  {"QuitPanel", 0, 0}},
                 false,
                 false},
        RuleCase{"ThreeTapsFromMenuToQuit",
                 4,
                 3,
                 {{"GameSceneFarm", 0, 240}, {"SceneSelector", 0, 20}, {"Menu", 2, 20}, {"QuitPanel", 3, 0}},
                 false,
                 true},
        RuleCase{"ThreeTapsFromSelectorToMenu",
                 4,
                 3,
                 {{"GameSceneFarm", 0, 240}, {"SceneSelector", 0, 20}, {"Menu", 3, 20}, {"QuitPanel", 0, 0}},
                 false,
                 false},
        RuleCase{"ExactlyThreeMinutesInGames",
                 4,
                 3,
                 {{"GameSceneFarm", 0, 180}, {"SceneSelector", 0, 20}, {"Menu", 0, 20}, {"QuitPanel", 0, 0}},
                 false,
                 false},
        RuleCase{"GameTimeAddsUpOverScenes",
                 4,
                 3,
                 {{"GameSceneFarm", 0, 100},
                  {"SceneSelector", 0, 130},
                  {"GameSceneJungle", 0, 90},
                  {"SceneSelector", 0, 20},
                  {"Menu", 0, 20},
                  {"QuitPanel", 0, 0}},
                 true,
                 true},
        RuleCase{"NoGameScene",
                 4,
                 3,
                 {{"SceneSelector", 0, 300}, {"Menu", 0, 20}, {"Options", 0, 20}, {"QuitPanel", 0, 0}},
                 false,
                 false},
        RuleCase{"SecondRunNeverRates", 2, 1, kPurposefulWalkOut, false, true},
        RuleCase{"ReviewSwitchedOff", 9, 0, kPurposefulWalkOut, true, false},
        RuleCase{"ReviewNotInItsOwnRun", 3, 3, kPurposefulWalkOut, true, false}),
    [](const auto& info) { return std::string(info.param.what); });

// A child may leave the app running all day: the history keeps only what the rules still
// need, while the game time and the game scene seen long ago still count.
TEST_F(UserBehaviorTest, ADayOfScreenChangesStaysSmallAndKeepsWhatTheRulesRead) {
  GlobalSettings::RunCntValue = 5;
  Walk({{"GameSceneFarm", 0, 200}});
  // Even steps enter SceneSelector and odd ones Menu, each after ten taps: 300 visits of 30
  // seconds, or two and a half hours.
  for (int i = 0; i < 300; ++i) Walk({{i % 2 ? "Menu" : "SceneSelector", 10, 30}});
  // At a change, the entries 0, 30, 60 and 90 seconds old are within two minutes, so the bound
  // leaves room for one more.
  EXPECT_LE(UserBehavior::SceneChanges().size(), 5u);
  // The 200 quiet seconds age the restless changes out. The rating then rests on the 200 seconds
  // in GameSceneFarm, whose entry was dropped long before.
  Walk({{"Menu", 0, 200}, {"SceneSelector", 0, 10}, {"Menu", 0, 10}, {"QuitPanel", 0, 0}});
  EXPECT_TRUE(UserBehavior::ShowRateUsOnQuit());
  EXPECT_LE(UserBehavior::SceneChanges().size(), 6u);
}

TEST_F(UserBehaviorTest, StopsRecordingWhenItsObjectIsGone) {
  engine::Destroy(engine::GameObject::Find("UserBehavior"));
  // The removal has to take effect before the walk, or the object would still hear the screen
  // change.
  RunFrames(1);
  Walk({{"Menu", 0, 0}});
  EXPECT_TRUE(UserBehavior::SceneChanges().empty());
}

}  // namespace

/*
 * Drives the store review prompt from request to launch on a virtual clock of quarter-second
 * frames. A manager asks for review information when it is created; a quit panel's controller, on
 * opening, either puts up the parental gate or does nothing, and the action held in
 * CalculatorManager::OnSucces carries the launch past the gate. Outcomes are read from trace lines
 * of kind "review" and from the static HasReviewInfo. The stored action, the settings and the
 * manager's class state are static, so SetUp and TearDown must clear them between tests.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "prompts_fixture.hpp"
#include "src/shell/gate/calculator_manager.hpp"
#include "src/shell/navigation/game_manager.hpp"
#include "src/shell/prompts/in_app_review_controller.hpp"
#include "src/shell/prompts/in_app_review_manager.hpp"

namespace {

using prompts_test::PromptsTest;
using prompts_test::Visit;

// The menu's GameManager and its parental gate (kept closed until asked for) stand beside the
// quit panel.
class InAppReviewTest : public PromptsTest {
 protected:
  void SetUp() override {
    PromptsTest::SetUp();
    // An action left by an earlier test would let AnswerTheGate pass although this test's panel
    // stored nothing.
    CalculatorManager::OnSucces = nullptr;
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::GameObject::Create("Calculator")->SetActive(false);
    RunFrames(1);
  }
  void TearDown() override {
    CalculatorManager::OnSucces = nullptr;
    PromptsTest::TearDown();
  }
  // Find passes over inactive objects, so a result means the gate is showing.
  static bool GateOpen() { return engine::GameObject::Find("Calculator") != nullptr; }
  // A parent answers the gate's sum: it closes and runs what was stored.
  void AnswerTheGate() {
    // A failed ASSERT returns from this helper only; the calling test still runs on.
    ASSERT_TRUE(GateOpen());
    ASSERT_TRUE(CalculatorManager::OnSucces) << "no action stored";
    engine::GameObject::Find("Calculator")->SetActive(false);
    CalculatorManager::OnSucces();
    // Four frames, enough for the launch to finish and trace its launch_done line.
    RunSeconds(1);
  }
  std::shared_ptr<InAppReviewManager> CreateManager() {
    return engine::GameObject::Create("InAppReviewManager")->AddComponent<InAppReviewManager>();
  }
  // The quit panel's controller, created as the panel opens.
  void OpenQuitPanel(const std::shared_ptr<InAppReviewManager>& manager) {
    auto panel = engine::GameObject::Create("Quit");
    // Inactive while it is wired, so the controller already has its manager reference when the
    // panel comes alive.
    panel->SetActive(false);
    panel->AddComponent<InAppReviewController>()->InAppReviewManager = engine::Ref<InAppReviewManager>(manager);
    panel->SetActive(true);
  }
  std::size_t Reviews(const std::string& action) const { return Traced("review", "action", action).size(); }
  // Meets the review rule: run 4 is past the limit of 3, 240 seconds in a game exceed three
  // minutes, and there are no taps. The walk takes 280 seconds, so a manager made before it has
  // its information by the end.
  void WalkOutPurposefully() {
    GlobalSettings::RunCntValue = 4;
    GlobalSettings::ShowInAppReviewOnQuitRunCnt = 3;
    Walk({{"GameSceneFarm", 0, 240}, {"SceneSelector", 0, 20}, {"Menu", 0, 20}, {"QuitPanel", 0, 0}});
  }
};

TEST_F(InAppReviewTest, RequestsAtCreationAndKeepsTheInformationFreshEveryTwoMinutes) {
  CreateManager();
  EXPECT_EQ(Reviews("request"), 1u);
  RunSeconds(1);
  EXPECT_TRUE(InAppReviewManager::HasReviewInfo());
  // Now at 119 seconds, just short of the refresh; the next two seconds cross 120, and the last
  // 121 bring the clock to 242, past the second refresh at 240.
  RunSeconds(118);
  EXPECT_EQ(Reviews("request"), 1u);
  RunSeconds(2);
  EXPECT_EQ(Reviews("request"), 2u);
  RunSeconds(121);
  EXPECT_EQ(Reviews("request"), 3u);
}

TEST_F(InAppReviewTest, AFailedRequestLeavesNothingToLaunchAndIsNotRetriedByTheClock) {
  // Set before the manager exists, because the request goes out at creation.
  engine::PlatformSettings::SetReview({.fail = true, .latencyMs = 200});
  auto manager = CreateManager();
  RunSeconds(1);
  EXPECT_FALSE(InAppReviewManager::HasReviewInfo());
  EXPECT_TRUE(Logged("InAppReview init: ErrorRequestingFlow"));
  // Long enough for two refreshes, had the failed request been renewed.
  RunSeconds(300);
  EXPECT_EQ(Reviews("request"), 1u);
  manager->LaunchInAppReview();
  RunSeconds(1);
  EXPECT_EQ(Reviews("launch"), 0u);
}

// The walk out only looks like a parent's: the review waits behind the parental gate.
TEST_F(InAppReviewTest, AfterAPurposefulWalkOutTheQuitPanelOpensTheGateAndTheRightAnswerLaunchesOnce) {
  auto manager = CreateManager();
  WalkOutPurposefully();
  ASSERT_TRUE(UserBehavior::ShowInAppReviewOnQuit());
  ASSERT_TRUE(InAppReviewManager::HasReviewInfo());
  OpenQuitPanel(manager);
  RunSeconds(1);
  EXPECT_TRUE(GateOpen());
  EXPECT_EQ(Reviews("launch"), 0u) << "nothing reaches the store before the gate is answered";
  AnswerTheGate();
  EXPECT_EQ(Reviews("launch"), 1u);
  // at(0) throws when no launch_done line was traced, so a missing line fails the test instead of
  // reading past the end.
  EXPECT_EQ(Traced("review", "action", "launch_done").at(0)["code"], "NoError");
  EXPECT_FALSE(InAppReviewManager::HasReviewInfo()) << "a launch uses the information up";

  OpenQuitPanel(manager);
  RunSeconds(1);
  EXPECT_FALSE(GateOpen()) << "no gate for a review that cannot go out";
  EXPECT_EQ(Reviews("launch"), 1u) << "a second launch never goes out without information";
}

TEST_F(InAppReviewTest, TheQuitPanelLaunchesNothingAfterWildTapping) {
  auto manager = CreateManager();
  RunSeconds(1);
  GlobalSettings::RunCntValue = 4;
  GlobalSettings::ShowInAppReviewOnQuitRunCnt = 3;
  // The same times as the purposeful walk, so only the taps differ: a visit's taps come before its
  // screen, which puts all 30 between SceneSelector and Menu.
  Walk({{"GameSceneFarm", 0, 240}, {"SceneSelector", 0, 20}, {"Menu", 30, 20}, {"QuitPanel", 0, 0}});
  OpenQuitPanel(manager);
  RunSeconds(1);
  EXPECT_FALSE(GateOpen());
  EXPECT_EQ(Reviews("launch"), 0u);
}

// The menu's second load brings a copy of the manager that removes itself; its quit panel's
// controller points at that copy.
TEST_F(InAppReviewTest, ASecondMenuLoadLaunchesThroughTheLivingManager) {
  auto living = CreateManager();
  RunSeconds(1);
  auto copy = CreateManager();
  RunFrames(1);
  EXPECT_EQ(InAppReviewManager::Instance().Lock(), living);
  EXPECT_EQ(Reviews("request"), 1u) << "the copy finds information held and asks for none";
  WalkOutPurposefully();
  // The panel is handed the removed copy, so the single launch shows that the gate's action does
  // not depend on that reference.
  OpenQuitPanel(copy);
  RunSeconds(1);
  AnswerTheGate();
  EXPECT_EQ(Reviews("launch"), 1u);
}

TEST_F(InAppReviewTest, ACopyMadeWhileARequestRunsAsksNothingMore) {
  // No frame runs between the two creations. The second manager must neither send its own request
  // nor disturb the first one, whose information still arrives.
  CreateManager();
  CreateManager();
  RunSeconds(1);
  EXPECT_EQ(Reviews("request"), 1u);
  EXPECT_TRUE(InAppReviewManager::HasReviewInfo());
}

TEST_F(InAppReviewTest, ALaunchErrorIsOnlyLogged) {
  auto manager = CreateManager();
  RunSeconds(1);
  // Switched to failing only after the request has succeeded, so the error belongs to the launch.
  engine::PlatformSettings::SetReview({.fail = true, .latencyMs = 200});
  manager->LaunchInAppReview();
  RunSeconds(1);
  EXPECT_TRUE(Logged("InAppReview launch: ErrorLaunchingFlow"));
}

}  // namespace

/*
 * Checks that the GameManager operations behind the parental gate or an interstitial ad take
 * effect only after the right answer or the end of the ad. A test opens a fixture scene, calls an
 * operation on the current manager, plays the part of the gate or the ad by running the stored
 * action or invoking the ad's event, and then reads panels, active scene and trace lines. The
 * action sits in the static CalculatorManager::OnSucces, which all tests share, so the fixture
 * clears it before and after each one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene.hpp"
#include "navigation_fixture.hpp"
#include "src/shell/gate/calculator_manager.hpp"
#include "src/shell/navigation/i_admob_interstital.hpp"

namespace {

using navigation_test::NavigationTest;

class GatedActionsTest : public NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    CalculatorManager::OnSucces = nullptr;
  }
  void TearDown() override {
    CalculatorManager::OnSucces = nullptr;
    NavigationTest::TearDown();
  }
  // What the gate does on a right answer.
  static void AnswerRight() {
    // ASSERT_TRUE returns from this helper alone: an empty action is reported and not called, but
    // the calling test runs on to its own checks.
    ASSERT_TRUE(CalculatorManager::OnSucces) << "no action stored";
    // The helper leaves the action stored; AStoredActionOutlivesItsSceneWithoutReachingIt runs the
    // same one twice.
    CalculatorManager::OnSucces();
  }
  std::vector<std::string> Urls() const {
    std::vector<std::string> urls;
    for (const auto& line : Traced("url_opened")) urls.push_back(line["url"]);
    return urls;
  }
  std::vector<std::string> Screens() const {
    std::vector<std::string> screens;
    for (const auto& e : Traced("event", "ScreenBeingChanged")) screens.push_back(e["fields"]["NewScreenName"]);
    return screens;
  }
};

struct GatedCase {
  const char* what;
  // A plain function pointer, so the lambdas in the table can't capture anything.
  void (*call)(GameManager&);
  std::string panel;  // opened by the right answer, or none
  std::vector<std::string> urls;
  // Compared as a whole and in order, so an empty list demands that no screen change was
  // announced.
  std::vector<std::string> screens;
  friend void PrintTo(const GatedCase& c, std::ostream* os) { *os << c.what; }
};

class GatedOperationTest : public GatedActionsTest, public ::testing::WithParamInterface<GatedCase> {};

// Each operation only opens the gate; the screen or page comes with the right answer.
TEST_P(GatedOperationTest, OpensTheGateAndItsScreenOnlyOnTheRightAnswer) {
  const auto& c = GetParam();
  Open("Menu");
  c.call(*Manager());
  EXPECT_TRUE(IsActive("Canvas/Calculator"));
  EXPECT_TRUE(Urls().empty());
  EXPECT_TRUE(Screens().empty());
  EXPECT_TRUE(IsActive("Canvas/Main"));

  AnswerRight();
  // Both panels are checked in each case: "Options" must leave the rate-us panel closed, and an
  // empty name must leave both closed.
  EXPECT_EQ(IsActive("Canvas/Options"), c.panel == "Options");
  EXPECT_EQ(IsActive("Canvas/RateUs"), c.panel == "RateUs");
  EXPECT_EQ(Urls(), c.urls);
  EXPECT_EQ(Screens(), c.screens);
}

// The names become part of the test names, so they must differ and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GatedOperationTest,
    ::testing::Values(GatedCase{"Options", [](GameManager& g) { g.OpenOptionsWithCalc(); }, "Options", {}, {"Options"}},
                      GatedCase{"RateUs", [](GameManager& g) { g.OpenRateUsWithCalc(); }, "RateUs", {}, {"RateUs"}},
                      GatedCase{"RateUsOnQuit", [](GameManager& g) { g.OpenRateUsOnQuit(); }, "RateUs", {}, {"RateUs"}},
                      GatedCase{"DeveloperPage",
                                [](GameManager& g) { g.OpenDeveloperPageWithCalc(); },
                                "",
                                {"https://example.com/developer"},
                                {"Google:DevelperPage"}},
                      GatedCase{"OtherGamePage",
                                [](GameManager& g) { g.OpenOtherGamePageWithCalc("https://example.com/other-game"); },
                                "",
                                {"https://example.com/other-game"},
                                {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(GatedActionsTest, TheLastStoreBeforeTheAnswerDecides) {
  Open("Menu");
  Manager()->OpenOptionsWithCalc();
  // Replaces the options action stored just before; the two aren't queued, so one answer opens one
  // panel.
  Manager()->OpenRateUsWithCalc();
  AnswerRight();
  EXPECT_TRUE(IsActive("Canvas/RateUs"));
  EXPECT_FALSE(IsActive("Canvas/Options"));
}

// The stored action outlives its scene but acts through the scene shown when it runs: the
// gate opened later by OpenCalc alone opens the new menu's options, and in a scene without
// them it only warns.
TEST_F(GatedActionsTest, AStoredActionOutlivesItsSceneWithoutReachingIt) {
  Open("Menu");
  // The shared pointer keeps the C++ object alive after its scene is gone, so IsDestroyed can
  // still be asked.
  const auto firstMenu = Manager();
  firstMenu->OpenOptionsWithCalc();
  firstMenu->LoadScene("SceneSelector");
  RunFrames(3);
  ASSERT_TRUE(firstMenu->IsDestroyed());
  AnswerRight();
  EXPECT_TRUE(Logged("no panel named Options"));

  Manager()->LoadScene("Menu");
  RunFrames(3);
  ASSERT_EQ(ActiveScene(), "Menu");
  // Opens the gate without storing an action, so the next answer runs the one stored in the first
  // menu.
  Manager()->OpenCalc();
  EXPECT_TRUE(IsActive("Canvas/Calculator"));
  AnswerRight();
  EXPECT_TRUE(IsActive("Canvas/Options"));
  EXPECT_FALSE(IsActive("Canvas/Main"));
}

// Returns a fixed answer from ShowAd and counts the calls. It never invokes AdClosedOrFailed
// itself; the test does that to choose when and how the ad ends.
class FakeInterstitial : public IAdmobInterstital {
 public:
  explicit FakeInterstitial(bool shows) : _shows(shows) {}
  bool ShowAd() override {
    ++showCalls;
    return _shows;
  }
  int showCalls = 0;

 private:
  bool _shows;
};

TEST_F(GatedActionsTest, TheSelectorBehindAnAdOpensAtOnceWhenNoAdCanShow) {
  for (const bool connected : {false, true}) {
    SCOPED_TRACE(connected ? "the ad fails to show" : "no interstitial");
    Open("Menu");
    const auto ad = std::make_shared<FakeInterstitial>(false);
    if (connected) IAdmobInterstital::Connect(ad);
    Manager()->OpenSceneSelectorWithAds();
    RunFrames(3);
    EXPECT_EQ(ActiveScene(), "SceneSelector");
    EXPECT_EQ(ad->showCalls, connected ? 1 : 0);
    // With no ad on show no end will come, so a handler left here could open the selector again at
    // some later ad's end.
    EXPECT_EQ(ad->AdClosedOrFailed.Count(), 0u);
  }
}

TEST_F(GatedActionsTest, TheSelectorBehindAnAdOpensWhenTheAdEnds) {
  // The selector must open after a failed ad as well as a closed one, so the event's value makes
  // no difference here.
  for (const bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "failed");
    Open("Menu");
    const auto ad = std::make_shared<FakeInterstitial>(true);
    IAdmobInterstital::Connect(ad);
    Manager()->OpenSceneSelectorWithAds();
    RunFrames(3);
    EXPECT_EQ(ActiveScene(), "Menu") << "waits for the ad";
    ad->AdClosedOrFailed.Invoke(closed);
    RunFrames(3);
    EXPECT_EQ(ActiveScene(), "SceneSelector");
    EXPECT_EQ(ad->AdClosedOrFailed.Count(), 0u) << "the handler removed itself";
  }
}

TEST_F(GatedActionsTest, TheSelectorBehindAnAdRespectsTheKidLock) {
  Open("Menu");
  const auto ad = std::make_shared<FakeInterstitial>(true);
  IAdmobInterstital::Connect(ad);
  GlobalSettings::IsLockActive = true;
  Manager()->OpenSceneSelectorWithAds();
  RunFrames(3);
  // The lock is asked before the ad, so a locked child sees neither the ad nor the selector.
  EXPECT_EQ(ad->showCalls, 0);
  EXPECT_EQ(Traced("event", "ShowLockInformation").size(), 1u);
  EXPECT_EQ(ActiveScene(), "Menu");

  // Locked while the ad showed: its end asks again and is refused again.
  GlobalSettings::IsLockActive = false;
  Manager()->OpenSceneSelectorWithAds();
  GlobalSettings::IsLockActive = true;
  ad->AdClosedOrFailed.Invoke(true);
  RunFrames(3);
  EXPECT_EQ(ActiveScene(), "Menu");
  // The trace isn't cleared in between, so the count covers both refusals: one before the ad and
  // one at its end.
  EXPECT_EQ(Traced("event", "ShowLockInformation").size(), 2u);
}

}  // namespace

/*
 * Checks the banner, the interstitial and the service that owns them against simulated network
 * "A". The first tests make a banner or an interstitial alone from a hand-built config; the last
 * ones put the service in a scene and reach it through events and scene changes. Results are read
 * from traced ad actions, log lines and visible placeholders. The fixture's network answers after
 * 100 ms and keeps an ad open for 1000 ms, so tests run about 10 frames for a load and 60 or more
 * for a close. The open flag and the last show date are static, and the fixture resets them
 * between tests.
 */
#include <gtest/gtest.h>

#include "ads_fixture.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/shell/ads/admob_banner.hpp"
#include "src/shell/ads/admob_interstital.hpp"
#include "src/shell/ads/admob_service.hpp"

namespace {

using ads_test::AdsTest;

// An enabled banner record whose rule gives a fixed answer whatever string it is asked about.
// Tests that need a changing rule replace ShouldShowBanner afterwards.
AdmobBannerConfig BannerConfig(bool allowed, BannerSizeEnum size = BannerSizeEnum::SmartBanner, bool top = true,
                               bool enabled = true) {
  AdmobBannerConfig config(enabled);
  config.AndroidBannerUnitId = "test-banner";
  config.BannerSize = size;
  config.PositionTop = top;
  // The answer is captured by value because the rule outlives this call inside the returned
  // record.
  config.ShouldShowBanner = [allowed](const std::string&) { return allowed; };
  return config;
}

AdmobInterstitalConfig InterstitialConfig(bool allowed = true, bool enabled = true) {
  AdmobInterstitalConfig config(enabled);
  config.AndroidInterstitalUnitId = "test-interstitial";
  config.ShouldShowInterstital = [allowed] { return allowed; };
  return config;
}

TEST_F(AdsTest, BannerSizeAndEdgeFollowTheRecord) {
  struct Case {
    BannerSizeEnum size;
    bool top;
    engine::BannerSize expectedSize;
    engine::AdEdge expectedEdge;
  };
  // The last row casts 7 to the enum to check the fallback: a value without a matching size must
  // give the plain Banner size and still keep its edge.
  for (const auto& c : std::vector<Case>{
           {BannerSizeEnum::SmartBanner, true, engine::BannerSize::SmartBanner, engine::AdEdge::Top},
           {BannerSizeEnum::Banner, false, engine::BannerSize::Banner, engine::AdEdge::Bottom},
           {BannerSizeEnum::MediumRectangle, true, engine::BannerSize::MediumRectangle, engine::AdEdge::Top},
           {static_cast<BannerSizeEnum>(7), true, engine::BannerSize::Banner, engine::AdEdge::Top},
       }) {
    const auto banner = std::make_shared<AdmobBanner>(BannerConfig(true, c.size, c.top));
    banner->RequestBanner();
    // The view must exist as soon as the request returns; no frame has run yet, so nothing has
    // loaded.
    ASSERT_TRUE(banner->BannerView());
    EXPECT_EQ(banner->BannerView()->Size(), c.expectedSize);
    EXPECT_EQ(banner->BannerView()->Edge(), c.expectedEdge);
    banner->Cleanup();
  }
}

// With a network that fails each load, the banner retries by itself up to three requests.
// Destroying a view belongs to the retry that replaces it, so three loads give two destroys and
// the last failed view stays.
TEST_F(AdsTest, BannerTriesThreeTimesAndDestroysEachFailedView) {
  Ads({.fail = true});
  const auto banner = std::make_shared<AdmobBanner>(BannerConfig(true));
  banner->RequestBanner();
  RunFrames(60);
  EXPECT_EQ(Count("A", "banner_load"), 3u);
  EXPECT_EQ(Count("A", "banner_failed"), 3u);
  EXPECT_EQ(Count("A", "banner_destroy"), 2u) << "each retry replaces the view before it";
  EXPECT_EQ(LinesWith("HandleFailedToReceiveAd event received with message: "), 3u);
  // The limit also holds for a request made from outside after the retries are used up.
  banner->RequestBanner();
  EXPECT_EQ(Count("A", "banner_load"), 3u) << "no fourth request";
}

// The final false in both configs switches the record off, which must stop requests before they
// reach the network. Showing then reports "disabled", not "not loaded".
TEST_F(AdsTest, DisabledRecordsRequestNothing) {
  const auto banner = std::make_shared<AdmobBanner>(BannerConfig(true, BannerSizeEnum::SmartBanner, true, false));
  const auto interstitial = std::make_shared<AdmobInterstital>(InterstitialConfig(true, false));
  banner->RequestBanner();
  interstitial->RequestAd();
  EXPECT_TRUE(AdActions("A").empty());
  EXPECT_FALSE(interstitial->ShowAd());
  EXPECT_EQ(LinesWith("Interstital ad show: disabled"), 1u);
}

TEST_F(AdsTest, BannerFollowsTheRuleAndHidesUnderAnInterstitial) {
  // The rule reads this variable by reference, so the test can change the answer under a living
  // banner. It is declared before the banner and so outlives it.
  bool allowed = false;
  AdmobBannerConfig config = BannerConfig(true);
  config.ShouldShowBanner = [&allowed](const std::string&) { return allowed; };
  const auto banner = std::make_shared<AdmobBanner>(config);
  banner->RequestBanner();
  RunFrames(10);
  ASSERT_TRUE(banner->BannerView()->IsLoaded());
  EXPECT_FALSE(banner->BannerView()->IsShowing()) << "hidden once loaded while the rule says no";

  allowed = true;
  banner->UpdateBannerVisibility(std::nullopt);
  EXPECT_TRUE(banner->BannerView()->IsShowing());
  // Set by hand, without a real interstitial: the banner looks at the static flag, which overrules
  // a rule that says yes.
  AdmobInterstital::IsOpened = true;
  banner->UpdateBannerVisibility(std::nullopt);
  EXPECT_FALSE(banner->BannerView()->IsShowing());
  AdmobInterstital::IsOpened = false;
  banner->UpdateBannerVisibility(std::nullopt);
  EXPECT_TRUE(banner->BannerView()->IsShowing());
}

TEST_F(AdsTest, AFailingBannerRuleHidesTheBanner) {
  bool fail = false;
  AdmobBannerConfig config = BannerConfig(true);
  config.ShouldShowBanner = [&fail](const std::string&) -> bool {
    // The exception must stay inside UpdateBannerVisibility and count as a no, so a banner already
    // on screen is taken down.
    if (fail) throw std::runtime_error("rule failed");
    return true;
  };
  const auto banner = std::make_shared<AdmobBanner>(config);
  banner->RequestBanner();
  RunFrames(10);
  banner->UpdateBannerVisibility(std::nullopt);
  EXPECT_TRUE(banner->BannerView()->IsShowing());
  fail = true;
  banner->UpdateBannerVisibility(std::nullopt);
  EXPECT_FALSE(banner->BannerView()->IsShowing());
}

TEST_F(AdsTest, InterstitialLoadsAtMostThreeTimesUntilOneLoads) {
  // The network answers but has no ad to give, which has to be handled like a failed load.
  Ads({.fill = false});
  const auto interstitial = std::make_shared<AdmobInterstital>(InterstitialConfig());
  std::vector<bool> ends;
  interstitial->AdClosedOrFailed.AddListener([&ends](bool closed) { ends.push_back(closed); });
  interstitial->RequestAd();
  RunFrames(60);
  EXPECT_EQ(Count("A", "interstitial_load"), 3u);
  // The event fires with false for each failed load too, though no show was asked for. A listener
  // can't take false to mean that a show went wrong.
  EXPECT_EQ(ends, (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(interstitial->ShowAd());
  EXPECT_EQ(LinesWith("Interstital ad show: ad not loaded"), 1u);
}

TEST_F(AdsTest, InterstitialShowsTheRuleAllowingIt) {
  struct Case {
    const char* what;
    bool allowed;
    bool loadFirst;
    bool expected;
    const char* line;
  };
  // The first row loads an ad and is stopped by the rule alone, the second is allowed but has
  // nothing loaded, so each refusal has a single cause.
  for (const auto& c : std::vector<Case>{{"RuleSaysNo", false, true, false, "Interstital ad show: should not show"},
                                         {"NotLoaded", true, false, false, "Interstital ad show: ad not loaded"},
                                         {"Shows", true, true, true, "Interstital ad show: should SHOW"}}) {
    // Emptied for each case, so the count of one below covers this case's lines alone.
    trace.clear();
    const auto interstitial = std::make_shared<AdmobInterstital>(InterstitialConfig(c.allowed));
    if (c.loadFirst) {
      interstitial->RequestAd();
      RunFrames(10);
    }
    EXPECT_EQ(interstitial->ShowAd(), c.expected) << c.what;
    EXPECT_EQ(LinesWith(c.line), 1u) << c.what;
    // Outlasts the 1000 ms an ad stays open, so the shown one has closed before its cleanup.
    RunFrames(90);
    interstitial->Cleanup();
  }
}

TEST_F(AdsTest, AShownInterstitialOpensClosesAndLoadsTheNext) {
  const auto interstitial = std::make_shared<AdmobInterstital>(InterstitialConfig());
  std::vector<bool> ends;
  interstitial->AdClosedOrFailed.AddListener([&ends](bool closed) { ends.push_back(closed); });
  interstitial->RequestAd();
  RunFrames(10);
  ASSERT_TRUE(interstitial->ShowAd());
  // ShowAd only starts the show; the opening is reported a little later, and the flag and the date
  // are set with it.
  RunFrames(2);
  EXPECT_TRUE(AdmobInterstital::IsOpened);
  ASSERT_TRUE(GlobalSettings::InterstitialLastShowDate.has_value());
  EXPECT_EQ(Placeholders(engine::AdKind::Interstitial), 1u);
  EXPECT_TRUE(ends.empty());

  RunFrames(60);
  EXPECT_FALSE(AdmobInterstital::IsOpened);
  EXPECT_EQ(ends, std::vector<bool>{true});
  EXPECT_EQ(Placeholders(engine::AdKind::Interstitial), 0u);
  // One load came from the test's request and one from the close itself, so callers need not ask
  // again.
  EXPECT_EQ(Count("A", "interstitial_load"), 2u) << "the next one is loaded after the close";
  RunFrames(10);
  EXPECT_TRUE(interstitial->ShowAd()) << "and can be shown";
}

TEST_F(AdsTest, AFailedShowEndsWithFalseAndLoadsAgain) {
  Ads({.showFail = true});
  const auto interstitial = std::make_shared<AdmobInterstital>(InterstitialConfig());
  std::vector<bool> ends;
  interstitial->AdClosedOrFailed.AddListener([&ends](bool closed) { ends.push_back(closed); });
  interstitial->RequestAd();
  RunFrames(10);
  // True even though the show will fail: the result says that the show was started, and the
  // failure arrives through the event.
  ASSERT_TRUE(interstitial->ShowAd());
  RunFrames(2);
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_FALSE(AdmobInterstital::IsOpened);
  // The date stays empty, so a failed show is not counted as an ad the player has seen. The second
  // load replaces the ad that failed.
  EXPECT_FALSE(GlobalSettings::InterstitialLastShowDate.has_value());
  EXPECT_EQ(Count("A", "interstitial_load"), 2u);
  EXPECT_TRUE(Logged("Interstital: HandleFailedToReceiveAd event received with message: "));
}

TEST_F(AdsTest, ServiceStartsTheNetworkAndAnswersOnlyItsOwnRequests) {
  Open("SceneSelector");
  Make<AdmobService>("Admob");
  RunFrames(10);
  EXPECT_EQ(Count("A", "initialize"), 1u);
  EXPECT_EQ(Count("A", "test_devices"), 1u);
  EXPECT_EQ(Count("A", "interstitial_loaded"), 1u);
  EXPECT_EQ(Placeholders(engine::AdKind::Banner), 0u) << "network A's banner waits for its switch";

  // Both networks' services hear the same event, so this one must compare the manager it names and
  // ignore a request for the other.
  Events::EventAggregator::Instance().PublishEvent(Events::ShowInterstitialAd(AdManagerEnum::UnityAds));
  RunFrames(2);
  EXPECT_EQ(Count("A", "interstitial_show"), 0u);
  Events::EventAggregator::Instance().PublishEvent(Events::ShowInterstitialAd(AdManagerEnum::Admob));
  RunFrames(2);
  // Two requests were published but one line is logged, so the line is written after the check of
  // the manager.
  EXPECT_EQ(LinesWith("ShowInterstitialAd (Admob) event"), 1u);
  EXPECT_EQ(Count("A", "interstitial_opened"), 1u);
}

TEST_F(AdsTest, BannerShowsInTheSelectorHidesElsewhereAndUnderTheInterstitial) {
  // Switched on before the service is made, because the default settings leave this network's
  // banner off.
  GlobalSettings::BannerAdmobEnable = true;
  Open("Menu");
  Make<AdmobService>("Admob");
  RunFrames(10);
  EXPECT_EQ(Placeholders(engine::AdKind::Banner), 0u);
  GoTo("SceneSelector");
  RunFrames(1);
  EXPECT_EQ(Placeholders(engine::AdKind::Banner), 1u);

  // No request is made here: the service loaded this interstitial by itself during the first
  // frames.
  ASSERT_TRUE(AdmobService::AdmobInterstital()->ShowAd());
  RunFrames(3);
  EXPECT_EQ(Placeholders(engine::AdKind::Banner), 0u) << "hidden while the interstitial is open";
  RunFrames(60);
  EXPECT_EQ(Placeholders(engine::AdKind::Banner), 1u) << "back at the next frame after it closed";

  // No frames are added after the scene change; the few that GoTo runs must be enough to hide the
  // banner.
  GoTo("GameSceneFarm");
  EXPECT_EQ(Placeholders(engine::AdKind::Banner), 0u);
}

TEST_F(AdsTest, AServiceSceneLoadedAgainLeavesTheSingletonWhole) {
  Open("Menu");
  const auto first = Make<AdmobService>("Admob");
  RunFrames(10);
  // Kept to check that the second service neither replaces the shared interstitial nor makes a new
  // one.
  const auto interstitial = AdmobService::AdmobInterstital();
  Open("Menu");
  const auto copy = Make<AdmobService>("Admob");
  // Gives the copy time to find the living instance and remove itself; the check below accepts an
  // owner that is gone or marked destroyed.
  RunFrames(2);
  EXPECT_EQ(AdmobService::Instance().Lock(), first);
  EXPECT_EQ(AdmobService::AdmobInterstital(), interstitial);
  EXPECT_TRUE(copy->OwnerOrNull() == nullptr || copy->OwnerOrNull()->IsDestroyed());
  EXPECT_EQ(Count("A", "initialize"), 1u);

  Events::EventAggregator::Instance().PublishEvent(Events::ShowInterstitialAd(AdManagerEnum::Admob));
  // A copy still listening would log a second line. No frame runs between the event and the
  // checks, so the show is requested within the publishing call.
  EXPECT_EQ(LinesWith("ShowInterstitialAd (Admob) event"), 1u);
  EXPECT_EQ(Count("A", "interstitial_show"), 1u);
}

}  // namespace

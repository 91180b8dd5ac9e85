/*
 * Checks the two services of simulated network "B", which both listen for the same interstitial
 * requests. One works without the UseUnityAds switch when the language is Russian; the other
 * starts only if the stored settings turn the switch on. Tests create both with default settings,
 * deliver the stored ones through an event, then publish requests and read the log, ad actions and
 * placeholders. The services share the knowledge that an ad is showing, so one request must give
 * one ad.
 */
#include <gtest/gtest.h>

#include "ads_fixture.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/shell/ads/unity_ads_banner_service.hpp"
#include "src/shell/ads/unity_ads_interstital_service.hpp"

namespace {

class UnityAdsTest : public ads_test::AdsTest {
 protected:
  // Both services in the selector, with the stored settings loaded as given.
  void StartBoth(bool storedUseUnityAds) {
    // Open loads the scene directly, as at program start; going there again through GameManager
    // makes the navigation know it as the current scene.
    Open("SceneSelector");
    GoTo("SceneSelector");
    banner = Make<UnityAdsBannerService>("UnityAdsBanner");
    interstitial = Make<UnityAdsInterstitalService>("UnityAdsInterstital");
    LoadStoredSettings(storedUseUnityAds);
  }
  // What UserPreferences does when the first scene starts.
  void LoadStoredSettings(bool storedUseUnityAds) {
    // The services start on this frame with the default switch, so a service that read it now
    // would miss the stored value set next.
    RunFrames(1);
    GlobalSettings::UseUnityAds = storedUseUnityAds;
    // The first argument is true for the load of stored settings; a later remote change passes
    // false and is treated differently.
    Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(true, std::nullopt));
    // Initialising and loading each wait 100 ms for the network, one after the other, so this
    // takes more frames than a single load.
    RunFrames(30);
  }
  static void Request() {
    Events::EventAggregator::Instance().PublishEvent(Events::ShowInterstitialAd(AdManagerEnum::UnityAds));
  }

  std::shared_ptr<UnityAdsBannerService> banner;
  std::shared_ptr<UnityAdsInterstitalService> interstitial;
};

TEST_F(UnityAdsTest, RussianWithoutTheSwitchIsServedByTheAlwaysOnService) {
  GlobalSettings::CurrentLanguage = LanguageEnum::Russian;
  StartBoth(false);
  EXPECT_TRUE(banner->IsInitialized());
  EXPECT_FALSE(interstitial->IsInitialized());
  EXPECT_EQ(Count("B", "initialize"), 1u);

  Request();
  RunFrames(2);
  // Both services log the request before deciding: one then declines because of the switch, the
  // other shows the ad.
  EXPECT_EQ(LinesWith("ShowInterstitialAd (UnityAds) event"), 2u);
  EXPECT_EQ(LinesWith("Interstital ad show: UseUnityAds = false"), 1u);
  EXPECT_EQ(LinesWith("Showing Ad: Interstitial_Android"), 1u);
  EXPECT_EQ(Placeholders(engine::AdKind::Interstitial), 1u);
  EXPECT_TRUE(GlobalSettings::InterstitialLastShowDate.has_value());
  EXPECT_EQ(Placeholders(engine::AdKind::Banner), 0u) << "no banner without the switch";
}

TEST_F(UnityAdsTest, TheSwitchIsReadAfterTheStoredSettingsLoad) {
  StartBoth(true);
  EXPECT_TRUE(interstitial->IsInitialized()) << "stored on, default off at creation";
  // Each service initialises the network for itself, yet a single banner appears.
  EXPECT_EQ(Count("B", "initialize"), 2u);
  EXPECT_EQ(Placeholders(engine::AdKind::Banner), 1u);
  const auto shown = engine::AdPlaceholders::Visible();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].edge, engine::AdEdge::Top);
  EXPECT_EQ(interstitial->BannerPosition(), engine::AdNetworkBBannerPosition::TopCenter);
  EXPECT_EQ(LinesWith("Banner ad show: not loaded"), 1u) << "tried every frame until loaded, said once";

  GoTo("GameSceneFarm");
  EXPECT_EQ(Placeholders(engine::AdKind::Banner), 0u);
}

TEST_F(UnityAdsTest, ALaterRemoteChangeDoesNotStartTheSecondService) {
  StartBoth(false);
  GlobalSettings::UseUnityAds = true;
  // The switch is now on, but the event says the change is not the first load, so the second
  // service must stay unstarted for this run.
  Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(false, std::nullopt));
  RunFrames(12);
  EXPECT_FALSE(interstitial->IsInitialized());
  EXPECT_EQ(Placeholders(engine::AdKind::Banner), 0u);
}

TEST_F(UnityAdsTest, OneRequestShowsOneAdWithBothServicesReady) {
  StartBoth(true);
  Request();
  RunFrames(2);
  EXPECT_EQ(LinesWith("Showing Ad: Interstitial_Android"), 1u);
  EXPECT_EQ(Count("B", "show"), 1u);
  // The service that comes second must hold back before calling the network; a refused second call
  // would show up here as a failure.
  EXPECT_EQ(Count("B", "show_failed"), 0u);
  EXPECT_EQ(Placeholders(engine::AdKind::Interstitial), 1u);

  // Outlasts the 1000 ms the ad is open, after which the shared showing state must be released for
  // the next request.
  RunFrames(70);
  EXPECT_EQ(Placeholders(engine::AdKind::Interstitial), 0u);
  Request();
  RunFrames(2);
  EXPECT_EQ(LinesWith("Showing Ad: Interstitial_Android"), 2u) << "the next request is served again";
  EXPECT_EQ(Count("B", "show_failed"), 0u);
}

TEST_F(UnityAdsTest, ACompletedShowLoadsTheNextBeforeSayingClosed) {
  GlobalSettings::CurrentLanguage = LanguageEnum::Russian;
  StartBoth(false);
  Request();
  RunFrames(70);
  const auto lines = InfoLines();
  // The size stands for "not found", as no index reaches it. The loop keeps the last match, so the
  // first load at startup is passed over in favour of the one after the show.
  std::size_t closed = lines.size();
  std::size_t lastLoad = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "Ad has closed") closed = i;
    if (lines[i] == "Loading Ad: Interstitial_Android") lastLoad = i;
  }
  ASSERT_LT(closed, lines.size());
  // The load line comes directly before the closing line, with nothing logged in between.
  EXPECT_EQ(lastLoad + 1, closed);
  EXPECT_EQ(LinesWith("Ad shown! Interstitial_Android"), 1u);
}

TEST_F(UnityAdsTest, AFailedShowIsLoggedAndTheNextRequestIsServed) {
  Ads({.showFail = true});
  GlobalSettings::CurrentLanguage = LanguageEnum::Russian;
  StartBoth(false);
  Request();
  RunFrames(2);
  EXPECT_EQ(LinesWith("Error showing Ad Unit Interstitial_Android: "), 1u);
  EXPECT_FALSE(GlobalSettings::InterstitialLastShowDate.has_value());
  // The network works again from here; the frames after it give the service time to load a fresh
  // ad before the second request.
  Ads({});
  RunFrames(20);
  Request();
  RunFrames(2);
  EXPECT_EQ(LinesWith("Ad shown! Interstitial_Android"), 1u) << "loaded again, and nothing left showing";
}

TEST_F(UnityAdsTest, LoadingStopsAfterFourFailedTries) {
  Ads({.fill = false});
  GlobalSettings::CurrentLanguage = LanguageEnum::Russian;
  StartBoth(false);
  RunFrames(60);
  // Four tries here, one more than the three that network "A" gets.
  EXPECT_EQ(LinesWith("Loading Ad: Interstitial_Android"), 4u);
  EXPECT_EQ(LinesWith("Error loading Ad Unit: Interstitial_Android - "), 4u);
  banner->LoadAd();
  EXPECT_EQ(LinesWith("Loading Ad: Interstitial_Android"), 4u) << "the fifth call makes no request";
  Request();
  // One line, since the other service is switched off and turns the request down for that reason.
  EXPECT_EQ(LinesWith("Interstital ad show: cannot show, not loaded"), 1u);
}

TEST_F(UnityAdsTest, AFailingNetworkIsLoggedAndNeverShows) {
  Ads({.fail = true});
  StartBoth(true);
  EXPECT_EQ(LinesWith("Unity Ads initialization Failed: "), 2u);
  // With the switch on both services take the request, and as neither got through initialisation,
  // each reports that nothing is loaded.
  Request();
  RunFrames(2);
  EXPECT_EQ(LinesWith("Interstital ad show: cannot show, not loaded"), 2u);
  EXPECT_EQ(Placeholders(engine::AdKind::Banner), 0u);
  EXPECT_EQ(LinesWith("Banner ad show: not loaded"), 1u) << "one line, not one a frame";
}

TEST_F(UnityAdsTest, AServiceSceneLoadedAgainLeavesTheSingletonsWhole) {
  GlobalSettings::CurrentLanguage = LanguageEnum::Russian;
  StartBoth(false);
  // The scene is opened again with the first services still alive, so the new ones are copies that
  // must remove themselves without initialising the network.
  Open("SceneSelector");
  const auto bannerCopy = Make<UnityAdsBannerService>("UnityAdsBanner");
  const auto interstitialCopy = Make<UnityAdsInterstitalService>("UnityAdsInterstital");
  RunFrames(12);
  EXPECT_TRUE(bannerCopy->OwnerOrNull() == nullptr || bannerCopy->OwnerOrNull()->IsDestroyed());
  EXPECT_TRUE(interstitialCopy->OwnerOrNull() == nullptr || interstitialCopy->OwnerOrNull()->IsDestroyed());
  EXPECT_EQ(Count("B", "initialize"), 1u);

  Request();
  RunFrames(2);
  // Two lines are one for each original service; copies that kept listening would raise the count
  // to four.
  EXPECT_EQ(LinesWith("ShowInterstitialAd (UnityAds) event"), 2u) << "each living service heard it once";
  EXPECT_EQ(LinesWith("Showing Ad: Interstitial_Android"), 1u);
}

}  // namespace

/*
 * Follows banners and interstitials from load to destruction and compares three records: the
 * placeholders on screen, the callbacks raised and the trace lines. Answers come in later frames,
 * so a test makes a call and then runs frames, either until a condition holds or for a fixed count
 * when nothing should happen. The waits depend on the latency of 100 ms and show time of 500 ms
 * set by the fixture.
 */
#include "engine/platform/ad_network_a.hpp"

#include "platform_fixture.hpp"

namespace engine {
namespace {

using AdNetworkATest = PlatformTest;

TEST_F(AdNetworkATest, LoadedBannerShowsItsPlaceholderUntilHiddenOrDestroyed) {
  auto banner = BannerView::Create("unit", BannerSize::MediumRectangle, AdEdge::Top);
  int loaded = 0;
  banner->OnLoaded.AddListener([&] { ++loaded; });
  banner->Load();
  ASSERT_TRUE(RunUntil([&] { return loaded > 0; }));
  ASSERT_EQ(AdPlaceholders::Visible().size(), 1u);
  EXPECT_EQ(AdPlaceholders::Visible()[0].edge, AdEdge::Top);
  EXPECT_EQ(AdPlaceholders::Visible()[0].heightDp, 250);
  banner->Hide();
  EXPECT_TRUE(AdPlaceholders::Visible().empty());
  banner->Show();
  EXPECT_TRUE(banner->IsShowing());
  banner->Destroy();
  EXPECT_TRUE(AdPlaceholders::Visible().empty());
  // Destroying is final: after Hide a Show brings the banner back, after Destroy it does not.
  banner->Show();
  EXPECT_FALSE(banner->IsShowing());
  EXPECT_EQ(loaded, 1);
}

TEST_F(AdNetworkATest, AnswerForAGoneBannerIsDropped) {
  int raised = 0;
  {
    auto banner = BannerView::Create("unit", BannerSize::Banner, AdEdge::Bottom);
    banner->OnLoaded.AddListener([&] { ++raised; });
    banner->Load();
    auto destroyed = BannerView::Create("unit", BannerSize::Banner, AdEdge::Bottom);
    destroyed->OnLoaded.AddListener([&] { ++raised; });
    destroyed->Load();
    destroyed->Destroy();
    // Covers both ways for a banner to go: here the test drops its reference, above the object is
    // kept but destroyed. Both happen before a frame runs, while the answers are still due.
    banner.reset();
    RunFrames(60);
    EXPECT_FALSE(destroyed->IsShowing());
  }
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(AdPlaceholders::Visible().empty());
}

TEST_F(AdNetworkATest, InterstitialOpensThenClosesByItselfAndShowsOnce) {
  std::shared_ptr<InterstitialAd> ad;
  InterstitialAd::Load("unit", [&](std::shared_ptr<InterstitialAd> loaded, std::optional<AdError>) { ad = loaded; });
  ASSERT_TRUE(RunUntil([&] { return ad != nullptr; }));
  std::vector<std::string> events;
  ad->OnOpened.AddListener([&] { events.push_back("opened"); });
  ad->OnClosed.AddListener([&] { events.push_back("closed"); });
  ad->OnFailedToShow.AddListener([&](const AdError&) { events.push_back("failed"); });
  ASSERT_TRUE(ad->CanShowAd());
  ad->Show();
  // The ad is used up by the call to Show itself, before the opened event arrives.
  EXPECT_FALSE(ad->CanShowAd());
  ASSERT_TRUE(RunUntil([&] { return !events.empty(); }));
  // The wait ends at the first frame with an event, so this also shows that closing does not come
  // together with opening.
  EXPECT_EQ(events, std::vector<std::string>{"opened"});
  ASSERT_EQ(AdPlaceholders::Visible().size(), 1u);
  EXPECT_EQ(AdPlaceholders::Visible()[0].kind, AdKind::Interstitial);
  ASSERT_TRUE(RunUntil([&] { return events.size() == 2; }));
  EXPECT_EQ(events.back(), "closed");
  EXPECT_TRUE(AdPlaceholders::Visible().empty());
  // A second Show is answered too, through OnFailedToShow, which makes it the third event.
  ad->Show();
  ASSERT_TRUE(RunUntil([&] { return events.size() == 3; }));
  EXPECT_EQ(events.back(), "failed");
}

TEST_F(AdNetworkATest, InterstitialDestroyedBeforeItOpensNeverComesOnScreen) {
  std::shared_ptr<InterstitialAd> ad;
  InterstitialAd::Load("unit", [&](std::shared_ptr<InterstitialAd> loaded, std::optional<AdError>) { ad = loaded; });
  ASSERT_TRUE(RunUntil([&] { return ad != nullptr; }));
  int raised = 0;
  ad->OnOpened.AddListener([&] { ++raised; });
  ad->OnClosed.AddListener([&] { ++raised; });
  ad->Show();
  ad->Destroy();
  // The screen is checked early because an ad that did open would have closed again, unseen, by
  // the end of the 600 frames below.
  RunFrames(2);
  EXPECT_TRUE(AdPlaceholders::Visible().empty());
  RunFrames(600);
  EXPECT_EQ(raised, 0);
}

TEST_F(AdNetworkATest, EveryCallGoesToTheTrace) {
  auto banner = BannerView::Create("unit", BannerSize::Banner, AdEdge::Bottom);
  banner->Load();
  RunFrames(30);
  banner->Hide();
  std::vector<std::string> actions;
  for (const auto& l : TraceOf("ad")) {
    EXPECT_EQ(l["network"], "A");
    actions.push_back(l["action"]);
  }
  EXPECT_EQ(actions, (std::vector<std::string>{"banner_load", "banner_loaded", "banner_hide"}));
}

}  // namespace
}  // namespace engine

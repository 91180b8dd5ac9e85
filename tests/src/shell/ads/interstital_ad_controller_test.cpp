/*
 * Checks when the controller asks for an interstitial and from which network. Each case walks a
 * list of scenes through the navigation, then creates the controller and reads the
 * ShowInterstitialAd events it publishes. Settings and route must be in place first, because the
 * controller gets a single frame to decide.
 */
#include "src/shell/ads/interstital_ad_controller.hpp"

#include <gtest/gtest.h>

#include "ads_fixture.hpp"

namespace {

struct TriggerCase {
  const char* what;
  std::vector<std::string> road;  // scenes after the first, loaded through the navigation
  bool adOnSelector;
  bool useUnityAds;
  std::optional<std::string> expected;  // the network asked, or none
  // Lets GoogleTest print a failing case by its name instead of its raw bytes.
  friend void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.what; }
};

class InterstitialTriggerTest : public ads_test::AdsTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(InterstitialTriggerTest, AsksOnlyWhenComingBackFromAGame) {
  const auto& c = GetParam();
  GlobalSettings::InterstitialShowAdOnSceneSelector = c.adOnSelector;
  GlobalSettings::UseUnityAds = c.useUnityAds;
  Open("Menu");
  for (const auto& scene : c.road) GoTo(scene);
  // Drops the events of the walk, so what is counted below comes after the controller was made.
  trace.clear();
  Make<InterstitalAdController>("InterstitalAdController");
  RunFrames(1);

  std::vector<std::string> asked;
  for (const auto& e : TraceOf("event"))
    if (e["type"] == "ShowInterstitialAd") asked.push_back(e["fields"]["AdManager"].dump());
  if (!c.expected) {
    EXPECT_TRUE(asked.empty());
  } else {
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find(*c.expected), std::string::npos) << asked[0];
  }
}

// The routes differ in what came before the selector: Menu gives no ad, GameSceneFarm does. The
// label becomes part of the test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialTriggerTest,
    ::testing::Values(
        TriggerCase{"FromTheMenu", {"SceneSelector"}, true, false, std::nullopt},
        TriggerCase{"FromAGame", {"SceneSelector", "GameSceneFarm", "SceneSelector"}, true, false, "Admob"},
        TriggerCase{
            "FromAGameForNetworkB", {"SceneSelector", "GameSceneFarm", "SceneSelector"}, true, true, "UnityAds"},
        TriggerCase{"SwitchedOff", {"SceneSelector", "GameSceneFarm", "SceneSelector"}, false, false, std::nullopt},
        TriggerCase{"NotInTheSelector", {"SceneSelector", "GameSceneFarm"}, true, false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace

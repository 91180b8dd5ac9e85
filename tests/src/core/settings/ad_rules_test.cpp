/*
 * Checks which ad network is in charge, when banners and interstitials may show, and how remote
 * texts become settings. The rules read static fields of GlobalSettings, so a test sets those
 * fields and then asks the rule. AdRulesTest swaps the remote and panel readers for lambdas over
 * its own members, which lets a test change the outside world by assigning to them. The larger
 * tables are parameterised tests, where each row starts from fresh settings; the loops inside a
 * test set again each field they vary.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/log.hpp"
#include "engine/time/time.hpp"
#include "src/core/settings/ad_type_selector.hpp"
#include "src/core/settings/global_settings.hpp"

namespace {

using namespace std::chrono_literals;

// Fresh settings, no panel on screen, remote values served from `remote`.
class AdRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalSettings::ResetToDefaults();
    engine::Log::SetEchoToStderr(false);
    // Keeps warnings only, so tests can count them without other log lines getting in.
    _hook = engine::Log::AddHook([this](const std::string& text, const std::string&, engine::LogKind kind) {
      if (kind == engine::LogKind::Warning) warnings.push_back(text);
    });
    // The readers are static and outlive the test, so they are saved here for TearDown to put
    // back.
    _savedRemote = GlobalSettings::RemoteConfig();
    _savedPanels = GlobalSettings::PanelFlags();
    // The first function lists the keys and the second gives the text of one key. Both look at the
    // map when they are called, so a test may fill it after SetUp. A key that is not in the map
    // would throw from at, so only listed keys may be asked for.
    GlobalSettings::RemoteConfig() = {
        [this] {
          std::vector<std::string> keys;
          for (const auto& [key, value] : remote) keys.push_back(key);
          return keys;
        },
        [this](const std::string& key) { return remote.at(key); },
    };
    // The order matters: the quit panel's flag comes first and the unlock panel's second.
    GlobalSettings::PanelFlags() = {[this] { return quitVisible; }, [this] { return unlockVisible; }};
  }
  void TearDown() override {
    // The replaced readers and the hook capture this fixture, so they have to be gone before it is
    // destroyed.
    GlobalSettings::RemoteConfig() = _savedRemote;
    GlobalSettings::PanelFlags() = _savedPanels;
    engine::Log::RemoveHook(_hook);
    GlobalSettings::ResetToDefaults();
  }

  std::map<std::string, std::string> remote;
  bool quitVisible = false;
  bool unlockVisible = false;
  std::vector<std::string> warnings;

 private:
  RemoteConfigReader _savedRemote;
  PanelFlagsReader _savedPanels;
  // The id from AddHook, needed to remove the hook again.
  int _hook = 0;
};

TEST_F(AdRulesTest, NetworkBServesWhenAskedRemotelyOrForRussian) {
  struct Case {
    bool useUnityAds;
    std::optional<LanguageEnum> language;
    AdManagerEnum expected;
  };
  // Either condition alone is enough for network B: Russian with the switch off, or the switch on
  // with German or no language. With the switch off, English or no language leaves network A in
  // charge.
  for (const auto& c : std::vector<Case>{{false, std::nullopt, AdManagerEnum::Admob},
                                         {false, LanguageEnum::English, AdManagerEnum::Admob},
                                         {false, LanguageEnum::Russian, AdManagerEnum::UnityAds},
                                         {true, std::nullopt, AdManagerEnum::UnityAds},
                                         {true, LanguageEnum::German, AdManagerEnum::UnityAds}}) {
    GlobalSettings::UseUnityAds = c.useUnityAds;
    GlobalSettings::CurrentLanguage = c.language;
    EXPECT_EQ(AdTypeSelector::SelectAdType(), c.expected) << c.useUnityAds << " " << c.language.has_value();
  }
}

// One row sets the switches and panel states and gives the answer expected from three rules. The
// rules get separate columns because they can differ for the same state.
struct BannerCase {
  const char* what;
  std::string scene;
  bool useUnityAds;
  bool admobEnable;
  bool onClosePanel;
  bool quitVisible;
  bool onUnlockPanel;
  bool unlockVisible;
  bool networkA;  // AdmobBannerConfig's rule
  bool defaultA;  // DefaultShowBannerRule(scene, true)
  bool networkB;  // UnityAdsConfig's rule
  // GoogleTest finds this function by argument lookup and prints the row's name in place of its
  // raw bytes.
  friend void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.what; }
};

// AdRulesTest already derives from Test, so only the parameter interface is added and there is
// still one Test base.
class BannerRuleTest : public AdRulesTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerRuleTest, DecidesPerSceneAndPanel) {
  // Every switch the row names is assigned before the first question, so the answers do not depend
  // on defaults.
  const auto& c = GetParam();
  GlobalSettings::UseUnityAds = c.useUnityAds;
  GlobalSettings::BannerAdmobEnable = c.admobEnable;
  GlobalSettings::BannerAdOnClosePanel = c.onClosePanel;
  GlobalSettings::BannerAdOnUnlockPanel = c.onUnlockPanel;
  quitVisible = c.quitVisible;
  unlockVisible = c.unlockVisible;
  EXPECT_EQ(GlobalSettings::AdmobBannerConfig().ShouldShowBanner(c.scene), c.networkA);
  EXPECT_EQ(GlobalSettings::DefaultShowBannerRule(c.scene, true), c.defaultA);
  EXPECT_EQ(GlobalSettings::UnityAdsConfig().ShouldShowBanner(c.scene), c.networkB);
}

// The enable switch separates the two network A columns: with it off in SceneSelector, the
// banner's own rule says yes and the default rule says no. A panel counts only when its switch is
// on and it is visible, and it then allows a banner in scenes outside the list, such as Menu. With
// UseUnityAds on, both network A columns turn false and network B answers yes for the selector.
// The names become parts of the test names, so they must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BannerRuleTest,
    ::testing::Values(
        BannerCase{"SelectorShowsNetworkA", "SceneSelector", false, true, false, false, false, false, true, true,
                   false},
        BannerCase{"NetworkAOwnRuleIgnoresTheEnableSwitch", "SceneSelector", false, false, false, false, false, false,
                   true, false, false},
        BannerCase{"GameSceneHasNone", "GameSceneFarm", false, true, false, false, false, false, false, false, false},
        BannerCase{"SceneNamesMatchExactly", "sceneselector", false, true, false, false, false, false, false, false,
                   false},
        BannerCase{"NoSceneYet", "", false, true, false, false, false, false, false, false, false},
        BannerCase{"QuitPanelWhenSwitchedOn", "Menu", false, true, true, true, false, false, true, true, false},
        BannerCase{"QuitPanelSwitchedOff", "Menu", false, true, false, true, false, false, false, false, false},
        BannerCase{"UnlockPanelWhenSwitchedOn", "GameSceneFarm", false, true, false, false, true, true, true, true,
                   false},
        BannerCase{"UnlockSwitchWithoutPanel", "GameSceneFarm", false, true, false, false, true, false, false, false,
                   false},
        BannerCase{"NetworkBInChargeTakesTheSelector", "SceneSelector", true, true, false, false, false, false, false,
                   false, true},
        BannerCase{"NetworkBOverTheQuitPanel", "Menu", true, false, true, true, false, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AdRulesTest, RussianMovesTheBannerToNetworkB) {
  // UseUnityAds stays at its default, so the language alone moves the banner.
  GlobalSettings::CurrentLanguage = LanguageEnum::Russian;
  GlobalSettings::BannerAdmobEnable = true;
  EXPECT_FALSE(GlobalSettings::AdmobBannerConfig().ShouldShowBanner("SceneSelector"));
  EXPECT_TRUE(GlobalSettings::UnityAdsConfig().ShouldShowBanner("SceneSelector"));
}

// Two conditions must both hold: enough runs, and either no earlier showing or one that is long
// enough ago. With 5 runs of 3 needed and an interval of 600 seconds, a showing 60 seconds ago
// blocks the next and one 3600 seconds ago does not. With 1 run of 3, even 3600 seconds do not
// help.
TEST_F(AdRulesTest, InterstitialWaitsForRunsAndTheInterval) {
  struct Case {
    const char* what;
    int runs;
    int afterRuns;
    int frequencySeconds;
    std::optional<std::chrono::seconds> lastShownAgo;
    bool expected;
  };
  for (const auto& c : std::vector<Case>{
           {"BothSwitchesAtZero", 0, 0, 0, 1s, true},
           {"TooFewRuns", 2, 3, 0, std::nullopt, false},
           {"EnoughRunsNeverShown", 3, 3, 600, std::nullopt, true},
           {"TooSoonAfterTheLast", 5, 3, 600, 60s, false},
           {"LongEnoughAfterTheLast", 5, 3, 600, 3600s, true},
           {"TooFewRunsEvenLongAfter", 1, 3, 0, 3600s, false},
       }) {
    GlobalSettings::RunCntValue = c.runs;
    GlobalSettings::InterstitialShowAfterRunCnt = c.afterRuns;
    GlobalSettings::InterstitalShowFrequencyInSec = c.frequencySeconds;
    // Cleared first, because rows without a last showing would otherwise keep the date of the row
    // before.
    GlobalSettings::InterstitialLastShowDate.reset();
    // The date is counted back from the engine's clock, so the row holds an age and not a fixed
    // date.
    if (c.lastShownAgo) GlobalSettings::InterstitialLastShowDate = engine::Time::Now() - *c.lastShownAgo;
    EXPECT_EQ(GlobalSettings::DefaultShowInterstitalRule(), c.expected) << c.what;
    // Both networks' records must give the same answer as the default rule.
    EXPECT_EQ(GlobalSettings::AdmobInterstitalConfig().ShouldShowInterstital(), c.expected) << c.what;
    EXPECT_EQ(GlobalSettings::UnityAdsConfig().ShouldShowInterstital(), c.expected) << c.what;
  }
}

TEST_F(AdRulesTest, RecordsTakeTheirIdsFromThePlatformSettings) {
  EXPECT_EQ(GlobalSettings::AdmobBannerConfig().AndroidBannerUnitId, "desktop-banner-unit");
  EXPECT_EQ(GlobalSettings::AdmobInterstitalConfig().AndroidInterstitalUnitId, "desktop-interstitial-unit");
  EXPECT_EQ(GlobalSettings::UnityAdsConfig().GameId, "desktop-game-id");
  // The whole list is compared, so a second allowed scene would fail here.
  EXPECT_EQ(GlobalSettings::AdmobBannerConfig().AllowedScenesNames, std::vector<std::string>{"SceneSelector"});
  EXPECT_TRUE(GlobalSettings::AdmobBannerConfig().Enabled());
  EXPECT_TRUE(GlobalSettings::AdmobInterstitalConfig().Enabled());
  EXPECT_TRUE(GlobalSettings::UnityAdsConfig().Enabled);
}

// One row holds the remote texts, the expected result of the call, four settings after it and the
// number of warnings.
struct RemoteCase {
  const char* what;
  std::map<std::string, std::string> values;
  bool changed;
  bool useUnityAds;
  int frequency;
  int afterRuns;
  bool onUnlock;
  std::size_t warnings;
  friend void PrintTo(const RemoteCase& c, std::ostream* os) { *os << c.what; }
};

class RemoteValuesTest : public AdRulesTest, public ::testing::WithParamInterface<RemoteCase> {};

// Starts from UseUnityAds false, frequency 30, after-runs 2, on-unlock true.
TEST_P(RemoteValuesTest, EachKeyConvertsOnItsOwn) {
  // The starting values differ from those most rows expect to be written, so a skipped key can be
  // told from an applied one.
  const auto& c = GetParam();
  GlobalSettings::InterstitalShowFrequencyInSec = 30;
  GlobalSettings::InterstitialShowAfterRunCnt = 2;
  GlobalSettings::InterstitalShowAdOnUnlock = true;
  remote = c.values;

  // The result tells whether a setting got a new value, not whether a key was present: sending
  // "30" while the frequency is 30 gives false.
  EXPECT_EQ(GlobalSettings::SetRemoteConfigValues(), c.changed);
  EXPECT_EQ(GlobalSettings::UseUnityAds, c.useUnityAds);
  EXPECT_EQ(GlobalSettings::InterstitalShowFrequencyInSec, c.frequency);
  EXPECT_EQ(GlobalSettings::InterstitialShowAfterRunCnt, c.afterRuns);
  EXPECT_EQ(GlobalSettings::InterstitalShowAdOnUnlock, c.onUnlock);
  EXPECT_EQ(warnings.size(), c.warnings);
  // The common prefix lets a reader of the log find these warnings whatever the key.
  for (const auto& w : warnings) EXPECT_NE(w.find("Remote config: "), std::string::npos) << w;
}

// A bad text costs only its own key: "yes" leaves UseUnityAds alone with one warning, while "60"
// beside it is still applied. Truth values ignore letter case but allow no extra space, so "true "
// is refused. Numbers must fit 32 bits: 2147483647 is taken and 2147483648 is refused. Key names
// are compared exactly, so "useunityads" counts as unknown and is passed over without a warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteValuesTest,
    ::testing::Values(
        RemoteCase{"NoKeys", {}, false, false, 30, 2, true, 0},
        RemoteCase{"SameValues",
                   {{"UseUnityAds", "false"}, {"InterstitalShowFrequencyInSec", "30"}},
                   false,
                   false,
                   30,
                   2,
                   true,
                   0},
        RemoteCase{"AnyLetterCase",
                   {{"UseUnityAds", "TRUE"}, {"InterstitalShowAdOnUnlock", "fAlSe"}},
                   true,
                   true,
                   30,
                   2,
                   false,
                   0},
        RemoteCase{"NumbersAndNegatives",
                   {{"InterstitalShowFrequencyInSec", "120"}, {"InterstitialShowAfterRunCnt", "-1"}},
                   true,
                   false,
                   120,
                   -1,
                   true,
                   0},
        RemoteCase{
            "UnknownKeysIgnored", {{"SomethingElse", "1"}, {"useunityads", "true"}}, false, false, 30, 2, true, 0},
        RemoteCase{"BadTruthValueSkippedOthersApply",
                   {{"UseUnityAds", "yes"}, {"InterstitalShowFrequencyInSec", "60"}},
                   true,
                   false,
                   60,
                   2,
                   true,
                   1},
        RemoteCase{"PartOfAWordIsNotTrue",
                   {{"UseUnityAds", "true "}, {"InterstitalShowAdOnUnlock", "1"}},
                   false,
                   false,
                   30,
                   2,
                   true,
                   2},
        RemoteCase{"OutOfRangeAndNotANumber",
                   {{"InterstitalShowFrequencyInSec", "2147483648"}, {"InterstitialShowAfterRunCnt", "3.5"}},
                   false,
                   false,
                   30,
                   2,
                   true,
                   2},
        RemoteCase{"EmptyAndSpaces",
                   {{"InterstitalShowFrequencyInSec", ""}, {"InterstitialShowAfterRunCnt", " 4"}},
                   false,
                   false,
                   30,
                   2,
                   true,
                   2},
        RemoteCase{"LargestValueFits",
                   {{"InterstitalShowFrequencyInSec", "2147483647"}},
                   true,
                   false,
                   2147483647,
                   2,
                   true,
                   0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AdRulesTest, BadRemoteValueWarningNamesItsKeyAndText) {
  // The text is expected in quotation marks, which keeps an empty or space-padded value visible in
  // the log.
  remote = {{"BannerAdmobEnable", "maybe"}};
  EXPECT_FALSE(GlobalSettings::SetRemoteConfigValues());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("BannerAdmobEnable"), std::string::npos);
  EXPECT_NE(warnings[0].find("\"maybe\""), std::string::npos);
}

}  // namespace

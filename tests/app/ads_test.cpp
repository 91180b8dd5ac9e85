// The program itself, headless, with the desktop ad networks and remote configuration set by
// --ads and --remote-config files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/picture_file.hpp"
#include "support/headless_run.hpp"

namespace {

namespace fs = std::filesystem;

// One finished run: its parsed trace and the folder its screenshots were written to. The helpers
// only read these, so a test can query the same run as often as it likes.
struct GameRun {
  std::vector<nlohmann::json> trace;
  fs::path dir;

  // Counts the lines of a kind whose `key` holds `value`. A line without the key counts as holding
  // "", and an empty `network` accepts any. When a network is given it is read only from lines
  // that already matched, so those must carry that key.
  std::size_t Count(const std::string& kind, const std::string& key, const std::string& value,
                    const std::string& network = "") const {
    std::size_t n = 0;
    for (const auto& line : trace)
      if (line["kind"] == kind && line.value(key, "") == value && (network.empty() || line["network"] == network)) ++n;
    return n;
  }
  std::vector<std::string> ScenesLoaded() const {
    std::vector<std::string> out;
    for (const auto& line : trace)
      if (line["kind"] == "scene_loaded") out.push_back(line["scene"]);
    return out;
  }
  bool Logged(const std::string& part) const {
    for (const auto& line : trace)
      if (line["kind"] == "log" && line["text"].get<std::string>().find(part) != std::string::npos) return true;
    return false;
  }
  // The stand-in's dark ad box at a pixel (top-left origin) of a screenshot.
  bool AdBoxAt(const std::string& shot, int x, int y) const {
    std::string error;
    const auto image = engine::ReadPictureFile((dir / shot).string(), error);
    EXPECT_TRUE(image) << error;
    if (!image) return false;
    const auto c = image->PixelAt(x, y);
    return c.r < 0.25f && c.g < 0.25f && c.b < 0.25f;
  }
  // An unreadable picture is recorded as a failure and gives a default colour, so the caller's
  // remaining checks still run.
  engine::Color Pixel(const std::string& shot, int x, int y) const {
    std::string error;
    const auto image = engine::ReadPictureFile((dir / shot).string(), error);
    EXPECT_TRUE(image) << error;
    return image ? image->PixelAt(x, y) : engine::Color{};
  }
};

// Gives each test a folder of its own, named by process id and test name, so tests running side by
// side share neither preferences nor screenshots.
class AdsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::path(::testing::TempDir()) / ("tapfarm_ads_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left, since old preferences would
    // change what a start does.
    fs::remove_all(_dir);
    fs::create_directories(_dir / "prefs");
  }
  void TearDown() override { fs::remove_all(_dir); }

  // One start of the program at the menu; every run of a test shares the preference folder.
  GameRun Start(int frames, const std::string& ads, const std::string& remote, const std::string& input = "",
                const std::vector<std::pair<int, std::string>>& shots = {}) {
    GameRun run;
    run.dir = _dir;
    const std::string fixtures = std::string(TAPFARM_TEST_DIR) + "/fixtures/ads/";
    std::string arguments = "--frames " + std::to_string(frames) + " --ads '" + fixtures + ads + "' --remote-config '" +
                            fixtures + remote + "'";
    if (!input.empty()) arguments += " --input '" + fixtures + input + "'";
    for (const auto& [frame, file] : shots)
      arguments += " --screenshot " + std::to_string(frame) + ":'" + (_dir / file).string() + "'";
    // Each start gets its own run name (ads_run1, ads_run2) but the same preference folder, which
    // is how a value stored by one start reaches the next.
    run.trace = testing_support::RunProgram(arguments, "ads_run" + std::to_string(++_runs), {.prefs = _dir / "prefs"});
    return run;
  }

 private:
  fs::path _dir;
  int _runs = 0;
};

// The scenes in loading order for a trip from the menu into the farm and back.
const std::vector<std::string> kRoad{"Menu", "SceneSelector", "GameSceneFarm", "SceneSelector", "Menu"};

TEST_F(AdsRun, ARemoteSwitchToNetworkBIsStoredAndTakesEffectOnTheNextStart) {
  const auto first = Start(90, "ads_quick.json", "remote_network_b_on.json");
  std::size_t remoteChanges = 0;
  for (const auto& line : first.trace)
    if (line["kind"] == "event" && line["type"] == "GlobalSettingsChanged" && line["fields"]["FromSettings"] == false)
      ++remoteChanges;
  // Only changes with FromSettings false are counted, so those that come from the stored settings
  // do not disturb the number.
  EXPECT_EQ(remoteChanges, 1u);
  // The kind is passed as key and value too, which makes the second condition hold for each line
  // of that kind.
  EXPECT_GE(first.Count("prefs_saved", "kind", "prefs_saved"), 1u);
  EXPECT_TRUE(first.Logged("InterstitalShowFrequencyInSec = \"oops\"")) << "the bad value is named and skipped";
  EXPECT_EQ(first.Count("ad", "action", "initialize", "B"), 1u) << "only the always-on service starts this run";

  // This remote file is a different one, so the switch to B has to come from the preferences the
  // first start saved.
  const auto second = Start(90, "ads_quick.json", "remote_nothing.json");
  EXPECT_EQ(second.Count("ad", "action", "initialize", "B"), 2u) << "the stored switch starts the second service";
  EXPECT_FALSE(second.Logged("Interstital ad show: UseUnityAds = false"));
}

TEST_F(AdsRun, AnInterstitialComesBetweenTheGameAndTheSelectorAndCloses) {
  // The three shots fall before, during and after the interstitial, and the same pixel (20, 360)
  // is dark only in the middle one.
  const auto run = Start(420, "ads_quick.json", "remote_ad_on_selector.json", "into_the_farm_and_back.json",
                         {{150, "farm.png"}, {260, "ad.png"}, {380, "selector.png"}});
  EXPECT_EQ(run.ScenesLoaded(), kRoad);
  EXPECT_EQ(run.Count("event", "type", "ShowInterstitialAd"), 1u) << "entering from the menu asks for none";
  EXPECT_EQ(run.Count("ad", "action", "interstitial_opened", "A"), 1u);
  EXPECT_EQ(run.Count("ad", "action", "interstitial_closed", "A"), 1u);
  EXPECT_FALSE(run.AdBoxAt("farm.png", 20, 360));
  EXPECT_TRUE(run.AdBoxAt("ad.png", 20, 360)) << "the interstitial covers the screen";
  EXPECT_FALSE(run.AdBoxAt("selector.png", 20, 360));
  EXPECT_TRUE(run.AdBoxAt("selector.png", 640, 20)) << "the selector's banner at the top";
  // The back button starts below the banner's lower edge, so all of it can be tapped.
  const auto isButton = [&run](int y) {
    // Orange at x 111 means the button: sampled at y 110 it must be absent, at y 140 present, so
    // its upper edge lies between the two.
    const auto c = run.Pixel("selector.png", 111, y);
    return c.r > 0.85f && c.g > 0.5f && c.g < 0.75f && c.b < 0.3f;
  };
  EXPECT_FALSE(run.AdBoxAt("selector.png", 640, 110)) << "the banner ends above this line";
  EXPECT_FALSE(isButton(110));
  EXPECT_TRUE(isButton(140));
}

TEST_F(AdsRun, FailingNetworksNeverBlockTheWay) {
  // Same input and remote settings as the test above, so only the ad file makes the difference.
  const auto run = Start(420, "ads_failing.json", "remote_ad_on_selector.json", "into_the_farm_and_back.json",
                         {{260, "selector.png"}});
  EXPECT_EQ(run.ScenesLoaded(), kRoad);
  EXPECT_EQ(run.Count("ad", "action", "interstitial_opened", "A"), 0u);
  // Loading is attempted three times for each ad kind within these 420 frames, so a change to the
  // retry timing or the run length changes this number.
  EXPECT_EQ(run.Count("ad", "action", "interstitial_load", "A"), 3u);
  EXPECT_EQ(run.Count("ad", "action", "banner_load", "A"), 3u);
  // Neither the interstitial's pixel nor the banner's is dark, so a failed ad leaves no box
  // behind.
  EXPECT_FALSE(run.AdBoxAt("selector.png", 20, 360));
  EXPECT_FALSE(run.AdBoxAt("selector.png", 640, 20));
}

}  // namespace

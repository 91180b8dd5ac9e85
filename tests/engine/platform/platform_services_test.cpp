/*
 * Checks the stored device identifier, screen pinning, the choice of language and the loading of
 * settings files. These services keep state between calls, so the tests look at the state left
 * behind by a refused call as well as at its result. The tests that need files work in a folder
 * made anew for each test.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/device.hpp"
#include "engine/platform/localization.hpp"
#include "engine/platform/screen_pinning.hpp"
#include "engine/prefs/prefs.hpp"
#include "platform_fixture.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PlatformServicesTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The process id keeps test processes that run side by side out of each other's folder.
    dir = fs::temp_directory_path() / ("tapfarm_platform_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    PlatformTest::TearDown();
  }
  fs::path dir;
};

TEST_F(PlatformServicesTest, DeviceIdentifierIsMadeOnceAndKeptInThePreferenceStore) {
  PlayerPrefs::SetDirectory(dir.string());
  PlayerPrefs::DeleteAll();
  const std::string id = Device::UniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(Device::UniqueIdentifier(), id);
  PlayerPrefs::SetDirectory(dir.string());  // reads the store back from disk
  EXPECT_EQ(Device::UniqueIdentifier(), id);
  // With the store emptied the next call makes a different identifier, which shows that the store
  // is the only place it was kept.
  PlayerPrefs::DeleteAll();
  EXPECT_NE(Device::UniqueIdentifier(), id);
  PlayerPrefs::DeleteAll();
}

TEST_F(PlatformServicesTest, PinningKeepsItsStateAndAFailureChangesNothing) {
  std::vector<bool> fullscreen;
  ScreenPinning::SetFullscreenHandler([&](bool on) { fullscreen.push_back(on); });
  EXPECT_TRUE(ScreenPinning::Pin());
  EXPECT_TRUE(ScreenPinning::IsPinned());
  ScreenPinning::SetFailure("not allowed");
  const auto failed = ScreenPinning::Unpin();
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.error, "not allowed");
  EXPECT_TRUE(ScreenPinning::IsPinned());
  ScreenPinning::SetFailure(std::nullopt);
  EXPECT_TRUE(ScreenPinning::Unpin());
  EXPECT_FALSE(ScreenPinning::IsPinned());
  // The handler hears only of changes that took effect. The refused Unpin is missing here but has
  // its own trace line, the second of three.
  EXPECT_EQ(fullscreen, (std::vector<bool>{true, false}));
  ASSERT_EQ(TraceOf("pinning").size(), 3u);
  EXPECT_EQ(TraceOf("pinning")[1]["error"], "not allowed");
  // The handler refers to the local vector, so it has to be taken away before the test returns.
  ScreenPinning::SetFullscreenHandler(nullptr);
}

TEST_F(PlatformServicesTest, LanguagesMatchIgnoringCaseAndUnknownOnesChangeNothing) {
  EXPECT_EQ(Localization::LanguageNames().size(), 15u);
  EXPECT_TRUE(Localization::LanguageExists("brazilian"));
  EXPECT_FALSE(Localization::LanguageExists("klingon"));
  ASSERT_TRUE(Localization::SetCurrentLanguage("hindi"));
  // The language is reported in its listed spelling, not as it was asked for: "hindi" becomes
  // "Hindi".
  EXPECT_EQ(Localization::CurrentLanguage(), "Hindi");
  EXPECT_FALSE(Localization::SetCurrentLanguage("klingon"));
  EXPECT_EQ(Localization::CurrentLanguage(), "Hindi");
}

TEST_F(PlatformServicesTest, ABadSettingsFileIsAnErrorAndKeepsTheSettings) {
  // None of the files below holds these values, so a load that changed a setting before failing
  // would show.
  PlatformSettings::SetAds({.fill = false, .latencyMs = 7});
  PlatformSettings::SetRemoteConfig({.latencyMs = 9});
  // Broken JSON, a top level that is not an object, wrong types and numbers out of range. For
  // example, 1e999 does not fit a double and 5000000000 does not fit 32 bits.
  const std::string bad[] = {"{\"fill\": ",
                             "[1, 2]",
                             "{\"latency_ms\": \"slow\"}",
                             "{\"fill\": 1}",
                             "{\"latency_ms\": 1e300}",
                             "{\"latency_ms\": 1e999}",
                             "{\"latency_ms\": 5000000000}",
                             "{\"latency_ms\": -1}",
                             "{\"latency_ms\": 2.5}",
                             "{\"show_ms\": 86400001}"};
  for (const auto& text : bad) {
    SCOPED_TRACE(text);
    const auto path = dir / "settings.json";
    // The unnamed stream closes at the end of this statement, so the text is in the file before it
    // is loaded.
    std::ofstream(path) << text;
    logged.clear();
    EXPECT_FALSE(PlatformSettings::LoadAds(path.string()));
    EXPECT_FALSE(PlatformSettings::Ads().fill);
    EXPECT_EQ(PlatformSettings::Ads().latencyMs, 7);
    EXPECT_TRUE(Logged("settings.json"));
    // Texts that name fill or show_ms are tried as ad settings only. That includes the cut-off
    // first one, which leaves the array and the latency_ms texts for remote config.
    if (text.find("show_ms") != std::string::npos || text.find("fill") != std::string::npos) continue;
    EXPECT_FALSE(PlatformSettings::LoadRemoteConfig(path.string()));
    EXPECT_EQ(PlatformSettings::RemoteConfig().latencyMs, 9);
  }
  EXPECT_FALSE(PlatformSettings::LoadAds((dir / "missing.json").string()));
  EXPECT_TRUE(Logged("missing.json"));
  // A good file loads after all the bad ones, so earlier failures have no lasting effect.
  std::ofstream(dir / "good.json") << R"({"fill": true, "latency_ms": 40})";
  EXPECT_TRUE(PlatformSettings::LoadAds((dir / "good.json").string()));
  EXPECT_EQ(PlatformSettings::Ads().latencyMs, 40);
}

}  // namespace
}  // namespace engine

/*
 * Tests how UserPreferences loads the settings, counts the run and writes changes back, against a
 * real store directory. StartComponent creates an instance and runs a frame, in which the stored
 * texts move into the static fields of GlobalSettings. Restart imitates a new process by closing
 * the engine and clearing what is in memory while the directory stays. Store and Stored work
 * through the same encoding as the component, so a test can plant an entry or read one back.
 * Writes happen in the background, so they are waited for before saves are counted.
 */
#include "src/core/settings/user_preferences.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene.hpp"
#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"
#include "engine/prefs/prefs.hpp"
#include "src/core/settings/cryptography.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/core/settings/stored_value.hpp"
#include "support/engine_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// Counts the settings events that reach the bus.
class SettingsEventCounter : public Events::ISubscriber<Events::GlobalSettingsChanged> {
 public:
  // Keeps a copy of each event, so a test can check both how many came and what they said.
  void OnEventHandler(const Events::GlobalSettingsChanged& e) override { events.push_back(e); }
  std::vector<Events::GlobalSettingsChanged> events;
};

class UserPreferencesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs that happen side by side out of each other's
    // files.
    _dir = fs::temp_directory_path() / ("tapfarm_userprefs_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    // The directory is chosen before the engine starts, in the same order as in Restart, so the
    // engine starts on this test's store.
    engine::PlayerPrefs::SetDirectory(_dir.string());
    EngineTest::SetUp();
    GlobalSettings::ResetToDefaults();
    // The mark that preferences are loaded is static; left set by an earlier test, it would keep
    // the next instance from loading.
    UserPreferences::ForgetInitialized();
    auto& platform = UserPreferences::Platform();
    _savedPlatform = platform;
    platform.ApplicationVersion = [] { return std::string("1.2.3"); };
    // The lambdas read and write packageLanguage, so a test can set what the language package
    // reports and see what is set on it.
    platform.CurrentLanguageName = [this] { return packageLanguage; };
    platform.SetCurrentLanguageName = [this](const std::string& name) { packageLanguage = name; };
    Events::EventAggregator::Instance().SubscribeEvent(counter);
  }

  void TearDown() override {
    // The engine goes down first, while the replaced services and the directory are still in
    // place.
    EngineTest::TearDown();
    UserPreferences::Platform() = _savedPlatform;
    GlobalSettings::ResetToDefaults();
    UserPreferences::ForgetInitialized();
    engine::PlayerPrefs::DeleteAll();
    fs::remove_all(_dir);
  }

  // A UserPreferences on a new object, started by one frame; its start's saves written.
  std::shared_ptr<UserPreferences> StartComponent() {
    auto prefs = engine::GameObject::Create("Preferences")->AddComponent<UserPreferences>();
    engine::Engine::RunFrame();
    // Waiting here keeps the start's saves out of the counts a test makes after clearing the
    // trace.
    engine::PlayerPrefs::FinishSaves();
    return prefs;
  }

  // A new process on the same store: the file is read again and nothing is in memory.
  void Restart() {
    // The subscription of the counter and the replaced platform services are not renewed here;
    // only what was recorded is cleared.
    engine::Engine::Shutdown();
    engine::PlayerPrefs::SetDirectory(_dir.string());
    engine::Engine::Init(engine::ClockKind::Virtual);
    engine::SceneManager::CreateEmptyScene("Test");
    // Static fields survive an engine shutdown, so without this reset a test could read old memory
    // and take it for loaded data.
    GlobalSettings::ResetToDefaults();
    UserPreferences::ForgetInitialized();
    counter->events.clear();
    trace.clear();
    warnings.clear();
    logged.clear();
  }

  // Saves are written in the background; their trace lines come once they are on disk.
  std::size_t Saves() const {
    engine::PlayerPrefs::FinishSaves();
    return TraceOf("prefs_saved").size();
  }

  static void Store(const std::string& key, const std::string& text) {
    // Both key and value are encoded, as the component expects to find them.
    engine::PlayerPrefs::SetString(Cryptography::Encrypt(key), Cryptography::Encrypt(text));
  }
  static std::optional<std::string> Stored(const std::string& key) {
    const auto raw = engine::PlayerPrefs::GetString(Cryptography::Encrypt(key));
    // A missing key and a text that cannot be decoded both come back as an empty optional.
    return raw ? Cryptography::Decrypt(*raw) : std::nullopt;
  }
  bool WarnedAbout(const std::string& key) const {
    for (const auto& w : warnings)
      if (w.find(key) != std::string::npos) return true;
    return false;
  }

  std::shared_ptr<SettingsEventCounter> counter = std::make_shared<SettingsEventCounter>();
  // Empty means that the language package reports no language.
  std::optional<std::string> packageLanguage;

 private:
  fs::path _dir;
  UserPreferences::PlatformServices _savedPlatform;
};

TEST_F(UserPreferencesTest, IsRegisteredForSceneFiles) {
  EXPECT_NE(engine::ComponentRegistry::Find("UserPreferences"), nullptr);
}

TEST_F(UserPreferencesTest, FreshInstall) {
  ASSERT_FALSE(GlobalSettings::CurrentLanguage.has_value());
  // Sound is off in memory before the load, so finding it on afterwards shows that the load itself
  // switches it on when nothing is stored.
  ASSERT_FALSE(GlobalSettings::SoundOn);
  packageLanguage = "polish";
  const auto before = StoredValue::LocalNow();
  StartComponent();

  EXPECT_TRUE(UserPreferences::IsInitialized());
  EXPECT_EQ(GlobalSettings::RunCntValue, 1);
  EXPECT_EQ(Stored("GlobalSettings.RunCntValue"), "1");
  EXPECT_TRUE(GlobalSettings::SoundOn);
  EXPECT_TRUE(GlobalSettings::MusicOn);
  EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::Polish);
  // The language is stored by its number, although the package reports it by name and in any
  // letter case.
  EXPECT_EQ(Stored("GlobalSettings.CurrentLanguage"), "1");
  EXPECT_EQ(Stored("Application.version"), "1.2.3");
  ASSERT_TRUE(GlobalSettings::FirstRunDate.has_value());
  EXPECT_GE(*GlobalSettings::FirstRunDate, before) << "the first run keeps the time of day";
  EXPECT_EQ(Stored("GlobalSettings.FirstRunDate"), StoredValue::Format(*GlobalSettings::FirstRunDate));
  // Settings that still have their defaults must not be written by the start; they enter the store
  // only with a later change.
  for (const auto& property : GlobalSettings::SaveToUserPrefProperties())
    EXPECT_EQ(Stored("GlobalSettings." + std::string(property.Name)), std::nullopt) << property.Name;
  EXPECT_FALSE(GlobalSettings::BannerAdmobEnable);
  EXPECT_EQ(GlobalSettings::InterstitialShowAfterRunCnt, 0);
  EXPECT_EQ(Saves(), 4u) << "first-run date, version, run count, language; the load's own event writes nothing";
  // One event goes out for the whole load. It is marked as coming from the settings and names no
  // single field.
  ASSERT_EQ(counter->events.size(), 1u);
  EXPECT_TRUE(counter->events[0].FromSettings);
  EXPECT_EQ(counter->events[0].WhatHasChanged, std::nullopt);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(UserPreferencesTest, WithoutAKnownPackageLanguageEnglishIsChosenAndSetOnThePackage) {
  for (const std::optional<std::string>& reported :
       {std::optional<std::string>("Klingon"), std::optional<std::string>()}) {
    Restart();
    // Drops the language stored in an earlier pass, which would otherwise be taken in place of the
    // package's.
    engine::PlayerPrefs::DeleteAll();
    packageLanguage = reported;
    StartComponent();
    EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::English);
    // The fallback is also handed back to the package, so both sides agree on the language.
    EXPECT_EQ(packageLanguage, "English");
    EXPECT_EQ(Stored("GlobalSettings.CurrentLanguage"), "0");
  }
}

// The encoded texts are written out and not computed, so a change to the encoding fails here even
// if it still reads its own output. Such a change would make stores on users' devices unreadable.
TEST_F(UserPreferencesTest, TheStoreHoldsBase64OfKeyAndValue) {
  packageLanguage = "Italian";
  StartComponent();
  GlobalSettings::SoundOn = true;
  Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(false, "SoundOn"));
  Restart();  // read back from the file
  const struct {
    const char* key;
    const char* value;
  } cases[] = {
      {"R2xvYmFsU2V0dGluZ3MuUnVuQ250VmFsdWU=", "MQ=="},      // "GlobalSettings.RunCntValue" = "1"
      {"R2xvYmFsU2V0dGluZ3MuU291bmRPbg==", "VHJ1ZQ=="},      // "GlobalSettings.SoundOn" = "True"
      {"R2xvYmFsU2V0dGluZ3MuQ3VycmVudExhbmd1YWdl", "OA=="},  // "GlobalSettings.CurrentLanguage" = "8"
      {"QXBwbGljYXRpb24udmVyc2lvbg==", "MS4yLjM="},          // "Application.version" = "1.2.3"
  };
  for (const auto& c : cases) EXPECT_EQ(engine::PlayerPrefs::GetString(c.key), c.value) << c.key;
  const auto date = engine::PlayerPrefs::GetString("R2xvYmFsU2V0dGluZ3MuRmlyc3RSdW5EYXRl");
  ASSERT_TRUE(date.has_value());
  EXPECT_EQ(Cryptography::Decrypt(*date), StoredValue::Format(StoredValue::LocalNow()));
}

TEST_F(UserPreferencesTest, RoundTripThroughTheStoreFile) {
  StartComponent();
  GlobalSettings::SoundOn = false;
  GlobalSettings::MusicOn = true;
  GlobalSettings::CurrentLanguage = LanguageEnum::Czech;
  GlobalSettings::InterstitalShowFrequencyInSec = 90;
  GlobalSettings::ShowInAppReviewOnQuitRunCnt = -4;
  GlobalSettings::BannerAdmobEnable = true;
  // Voice-over and the lock are set to true, so false after the restart shows that they were not
  // stored and not merely unchanged.
  GlobalSettings::VoiceoverOn = true;
  GlobalSettings::IsLockActive = true;
  trace.clear();
  Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(false, "MusicOn"));
  EXPECT_EQ(Saves(), 1u) << "every change rewrites all thirteen setting keys in one save";
  // Copied before Restart, which resets the field.
  const auto firstRun = *GlobalSettings::FirstRunDate;

  Restart();
  StartComponent();
  // The first start counted 1 and the second one adds to the stored value.
  EXPECT_EQ(GlobalSettings::RunCntValue, 2);
  EXPECT_FALSE(GlobalSettings::SoundOn);
  EXPECT_TRUE(GlobalSettings::MusicOn);
  EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::Czech);
  EXPECT_EQ(GlobalSettings::InterstitalShowFrequencyInSec, 90);
  EXPECT_EQ(GlobalSettings::ShowInAppReviewOnQuitRunCnt, -4);
  EXPECT_TRUE(GlobalSettings::BannerAdmobEnable);
  EXPECT_FALSE(GlobalSettings::UseUnityAds);
  EXPECT_FALSE(GlobalSettings::VoiceoverOn) << "voice-over is not stored";
  EXPECT_FALSE(GlobalSettings::IsLockActive) << "the kid lock is not stored";
  EXPECT_EQ(GlobalSettings::FirstRunDate, std::chrono::floor<std::chrono::days>(firstRun))
      << "later runs read the stored day";
  EXPECT_TRUE(warnings.empty());
}

TEST_F(UserPreferencesTest, RunCountStopsAtFifty) {
  // The count grows only below 50: 49 becomes 50 and 50 stays. A stored 73 is left alone and not
  // pulled down to 50. An empty text acts like a missing entry, so the first run counts as 1.
  const struct {
    const char* stored;
    int loaded;
    const char* storedAfter;
  } cases[] = {{"0", 1, "1"}, {"49", 50, "50"}, {"50", 50, "50"}, {"73", 73, "73"}, {"", 1, "1"}};
  for (const auto& c : cases) {
    // Each case needs its own process, because a start after the first does not load again.
    Restart();
    engine::PlayerPrefs::DeleteAll();
    Store("GlobalSettings.RunCntValue", c.stored);
    StartComponent();
    EXPECT_EQ(GlobalSettings::RunCntValue, c.loaded) << c.stored;
    EXPECT_EQ(Stored("GlobalSettings.RunCntValue"), c.storedAfter) << c.stored;
  }
}

TEST_F(UserPreferencesTest, StoredValuesAreUsedAsTheyStand) {
  // The texts use other letter cases than the "True" and "False" the program writes, and must
  // still be read.
  Store("GlobalSettings.SoundOn", "false");
  Store("GlobalSettings.MusicOn", "FALSE");
  Store("GlobalSettings.CurrentLanguage", "8");
  Store("GlobalSettings.FirstRunDate", "2021.października.09");
  Store("GlobalSettings.UseUnityAds", "true");
  Store("GlobalSettings.InterstitialShowAfterRunCnt", "3");
  Store("GlobalSettings.BannerAdOnClosePanel", "");
  // Differs from the stored language, so the result shows which of the two wins.
  packageLanguage = "German";
  StartComponent();
  EXPECT_FALSE(GlobalSettings::SoundOn);
  EXPECT_FALSE(GlobalSettings::MusicOn);
  EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::Italian) << "a stored language beats the package's";
  EXPECT_EQ(GlobalSettings::FirstRunDate, DateTime{std::chrono::local_days{std::chrono::year{2021} / 10 / 9}});
  EXPECT_EQ(Stored("GlobalSettings.FirstRunDate"), "2021.października.09");
  EXPECT_TRUE(GlobalSettings::UseUnityAds);
  EXPECT_EQ(GlobalSettings::InterstitialShowAfterRunCnt, 3);
  EXPECT_FALSE(GlobalSettings::BannerAdOnClosePanel) << "an empty text leaves the switch as it is";
  EXPECT_TRUE(warnings.empty());
}

// One unreadable entry keeps its own default and warns with its key; the rest still loads,
// the run is counted once and the settings event still goes out.
TEST_F(UserPreferencesTest, AnUnreadableEntryKeepsItsDefaultAndTheRestLoads) {
  // Each row spoils one entry and checks what that entry falls back to. The raw text allows both
  // kinds of damage: some rows are not Base64 at all, such as "QQ=", while others decode well but
  // hold a bad value. A language of 15 is one past the last value, and a language's name is
  // refused because a number is expected. A bad run count starts from 0 and is then counted, which
  // gives 1.
  const struct {
    const char* key;
    std::string raw;  // as it sits in the store
    std::function<void()> check;
  } cases[] = {
      {"GlobalSettings.RunCntValue", "%%not base64%%", [] { EXPECT_EQ(GlobalSettings::RunCntValue, 1); }},
      {"GlobalSettings.RunCntValue", Cryptography::Encrypt("seven"), [] { EXPECT_EQ(GlobalSettings::RunCntValue, 1); }},
      {"GlobalSettings.SoundOn", Cryptography::Encrypt("yes"), [] { EXPECT_TRUE(GlobalSettings::SoundOn); }},
      {"GlobalSettings.CurrentLanguage", Cryptography::Encrypt("15"),
       [] { EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::Spanish); }},
      {"GlobalSettings.CurrentLanguage", Cryptography::Encrypt("-1"),
       [] { EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::Spanish); }},
      {"GlobalSettings.CurrentLanguage", Cryptography::Encrypt("Polish"),
       [] { EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::Spanish); }},
      {"GlobalSettings.InterstitialShowAfterRunCnt", Cryptography::Encrypt("9999999999"),
       [] { EXPECT_EQ(GlobalSettings::InterstitialShowAfterRunCnt, 0); }},
      {"GlobalSettings.BannerAdmobEnable", "QQ=", [] { EXPECT_FALSE(GlobalSettings::BannerAdmobEnable); }},
      {"GlobalSettings.FirstRunDate", Cryptography::Encrypt("2024.March.05"),
       [] { EXPECT_EQ(Stored("GlobalSettings.FirstRunDate"), StoredValue::Format(*GlobalSettings::FirstRunDate)); }},
      {"Application.version", "***", [] { EXPECT_EQ(Stored("Application.version"), "1.2.3"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.raw);
    Restart();
    engine::PlayerPrefs::DeleteAll();
    packageLanguage = "Spanish";
    // Both values differ from what a start without stored entries gives, so they show that loading
    // went on past the bad entry.
    Store("GlobalSettings.MusicOn", "False");
    Store("GlobalSettings.UseUnityAds", "True");
    // The key is encoded but the value goes in as it stands, so Store cannot be used here.
    engine::PlayerPrefs::SetString(Cryptography::Encrypt(c.key), c.raw);
    StartComponent();
    StartComponent();  // a second instance must not load or count again

    c.check();
    EXPECT_TRUE(WarnedAbout(c.key));
    EXPECT_FALSE(GlobalSettings::MusicOn) << "the other settings still load";
    EXPECT_TRUE(GlobalSettings::UseUnityAds);
    EXPECT_EQ(Stored("GlobalSettings.RunCntValue"), "1") << "the run is counted once";
    // One event in total, although two instances were started.
    ASSERT_EQ(counter->events.size(), 1u);
    EXPECT_TRUE(counter->events[0].FromSettings);
  }
}

// Only the first instance loads and counts, but both listen for changes. One published change
// therefore leads to two saves with the same content.
TEST_F(UserPreferencesTest, EveryInstanceWritesEachChange) {
  StartComponent();
  StartComponent();
  EXPECT_EQ(GlobalSettings::RunCntValue, 1);
  ASSERT_EQ(counter->events.size(), 1u);
  // The starts have already waited for their saves, so nothing from them can arrive after this.
  trace.clear();
  GlobalSettings::MusicOn = false;
  Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(false, std::nullopt));
  EXPECT_EQ(Saves(), 2u);
  EXPECT_EQ(Stored("GlobalSettings.MusicOn"), "False");
}

TEST_F(UserPreferencesTest, ADestroyedInstanceNoLongerWrites) {
  auto prefs = StartComponent();
  engine::Destroy(prefs->gameObject());
  // Destruction takes effect in a frame, so one must pass before the event is published.
  engine::Engine::RunFrame();
  trace.clear();
  Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(false, "SoundOn"));
  // An instance still subscribed after its object is gone would write here.
  EXPECT_EQ(Saves(), 0u);
}

}  // namespace

#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "src/core/settings/admob_banner_config.hpp"
#include "src/core/settings/admob_interstital_config.hpp"
#include "src/core/settings/language_enum.hpp"
#include "src/core/settings/unity_ads_config.hpp"

// A wall-clock date and time on the device, without a zone (the first-run date).
using DateTime = std::chrono::local_seconds;
// A moment in time (the last interstitial).
using DateTimeOffset = std::chrono::system_clock::time_point;

// A setting that is stored under "GlobalSettings." + Name and set from the remote
// configuration key of the same name.
struct SaveToUserPrefAttribute {
  std::string_view Name;
  std::variant<bool*, std::int32_t*> Value;
};

// Where the remote configuration's values are read from. Until the remote-configuration
// service connects itself here, no remote key is present.
struct RemoteConfigReader {
  std::function<std::vector<std::string>()> GetKeys;
  std::function<std::string(const std::string& key)> GetValue;
};

// Whether the navigation's quit and unlock panels are on screen. Until the navigation connects
// itself here, no panel counts as visible.
struct PanelFlagsReader {
  std::function<bool()> IsQuitScreenVisible;
  std::function<bool()> IsUnlockedPanelVisible;
};

// The process-wide settings. Plain values, read and written on the main thread; nothing here
// loads, saves or announces a change (UserPreferences stores them; whoever changes one that
// must be saved or shown publishes GlobalSettingsChanged).
class GlobalSettings {
 public:
  GlobalSettings() = delete;

  // Starts of the app, counted up to 50.
  static inline std::int32_t RunCntValue = 0;
  static inline bool SoundOn = false;
  static inline bool MusicOn = false;
  // Not stored: every run starts with voice-over off.
  static inline bool VoiceoverOn = false;
  static inline std::optional<LanguageEnum> CurrentLanguage;
  static inline std::optional<DateTime> FirstRunDate;
  // The resource folder of the voice clips.
  static constexpr std::string_view TalkResourcePath = "Talks";
  // Not stored.
  static inline bool IsLockActive = false;

  // The ad and prompt switches: stored, and overridden by the remote configuration.
  static inline bool InterstitalShowAdOnUnlock = false;
  static inline std::int32_t InterstitalShowFrequencyInSec = 0;
  static inline bool InterstitialShowAdOnSceneSelector = false;
  static inline std::int32_t InterstitialShowAfterRunCnt = 0;
  // 0 turns the in-app review offer on quitting off.
  static inline std::int32_t ShowInAppReviewOnQuitRunCnt = 0;
  static inline bool ShowForRussians = false;
  static inline bool UseUnityAds = false;
  static inline bool BannerAdOnClosePanel = false;
  static inline bool BannerAdOnUnlockPanel = false;
  static inline bool BannerAdmobEnable = false;

  // Not stored; set by the ad services when an interstitial begins to show.
  static inline std::optional<DateTimeOffset> InterstitialLastShowDate;

  // The ad configuration records, built once, on first use, with the ids of the platform
  // settings (assets/platform/ids.json) and the show rules below.
  static const ::AdmobBannerConfig& AdmobBannerConfig();
  static const ::AdmobInterstitalConfig& AdmobInterstitalConfig();
  static const ::UnityAdsConfig& UnityAdsConfig();

  // May an interstitial show now: enough runs, and long enough since the last one.
  static bool DefaultShowInterstitalRule();
  // May a banner of network A (isAdmob) or B show in the scene.
  static bool DefaultShowBannerRule(const std::string& sceneName, bool isAdmob);
  // Applies the remote values of the ten switches; true when any of them changed. Each key
  // converts on its own: one that does not is logged with its key and skipped.
  static bool SetRemoteConfigValues();

  // The ten switches above, in declaration order.
  static std::span<const SaveToUserPrefAttribute> SaveToUserPrefProperties();

  static RemoteConfigReader& RemoteConfig();
  static PanelFlagsReader& PanelFlags();

  // Back to the values of a fresh process (tests).
  static void ResetToDefaults();
};

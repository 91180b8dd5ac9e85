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

#include "src/core/settings/language_enum.hpp"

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

  // AD CONFIGURATION: the ad configuration records (AdmobBannerConfig, AdmobInterstitalConfig,
  // UnityAdsConfig), their show rules and SetRemoteConfigValues, DefaultShowInterstitalRule and
  // DefaultShowBannerRule go here with the ad rules.

  // The ten switches above, in declaration order.
  static std::span<const SaveToUserPrefAttribute> SaveToUserPrefProperties();

  static RemoteConfigReader& RemoteConfig();

  // Back to the values of a fresh process (tests).
  static void ResetToDefaults();
};

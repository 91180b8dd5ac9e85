/*
 * Holds the rules that decide when ads may show, and the table through which remote values reach
 * the settings. The ad configs are built once, on first use, but they carry rule functions that
 * read the current settings at each call, so later remote changes still count.
 * SetRemoteConfigValues and ResetToDefaults both walk the same property table. Remote values and
 * panel states come through replaceable readers.
 */
#include "src/core/settings/global_settings.hpp"

#include <algorithm>
#include <array>
#include <type_traits>

#include "engine/log/log.hpp"
#include "engine/platform/platform_settings.hpp"
#include "engine/time/time.hpp"
#include "src/core/settings/ad_type_selector.hpp"
#include "src/core/settings/stored_value.hpp"

namespace {

// In the scene list, or over a panel that the remote switches open to banners.
bool SceneOrPanelAllowsBanner(const std::string& sceneName) {
  const auto& scenes = GlobalSettings::AdmobBannerConfig().AllowedScenesNames;
  if (std::ranges::find(scenes, sceneName) != scenes.end()) return true;
  const auto& panels = GlobalSettings::PanelFlags();
  return (GlobalSettings::BannerAdOnClosePanel && panels.IsQuitScreenVisible()) ||
         (GlobalSettings::BannerAdOnUnlockPanel && panels.IsUnlockedPanelVisible());
}

bool AdmobBannerRule(const std::string& sceneName) {
  // While the other network is selected, this banner stays hidden even in a listed scene.
  return AdTypeSelector::SelectAdType() == AdManagerEnum::Admob && SceneOrPanelAllowsBanner(sceneName);
}

template <class T>
std::string Describe(T value) {
  // std::to_string would print a bool as 1 or 0, unlike the words the warning asks for.
  if constexpr (std::is_same_v<T, bool>)
    return value ? "True" : "False";
  else
    return std::to_string(value);
}

// Sets the property from its remote text; true when the value changed. A text that does not
// convert leaves the property as it was.
template <class T>
bool ApplyRemoteValue(std::string_view key, const std::string& text, T& property) {
  const auto value = StoredValue::Parse<T>(text);
  if (!value) {
    engine::Log::Warning("Remote config: " + std::string(key) + " = \"" + text + "\" is not " +
                         (std::is_same_v<T, bool> ? "true or false" : "a 32-bit whole number") + "; keeping " +
                         Describe(property));
    return false;
  }
  // Compared before the assignment, so a remote value equal to the current one does not count as a
  // change.
  const bool changed = *value != property;
  property = *value;
  return changed;
}

}  // namespace

std::span<const SaveToUserPrefAttribute> GlobalSettings::SaveToUserPrefProperties() {
  // Each name doubles as the remote key and must match it exactly. The pointers lead to the live
  // settings, so writing through an entry changes the setting itself; an entry added here is also
  // fetched remotely and cleared on reset.
  static const std::array<SaveToUserPrefAttribute, 10> properties{{
      {"InterstitalShowAdOnUnlock", &InterstitalShowAdOnUnlock},
      {"InterstitalShowFrequencyInSec", &InterstitalShowFrequencyInSec},
      {"InterstitialShowAdOnSceneSelector", &InterstitialShowAdOnSceneSelector},
      {"InterstitialShowAfterRunCnt", &InterstitialShowAfterRunCnt},
      {"ShowInAppReviewOnQuitRunCnt", &ShowInAppReviewOnQuitRunCnt},
      {"ShowForRussians", &ShowForRussians},
      {"UseUnityAds", &UseUnityAds},
      {"BannerAdOnClosePanel", &BannerAdOnClosePanel},
      {"BannerAdOnUnlockPanel", &BannerAdOnUnlockPanel},
      {"BannerAdmobEnable", &BannerAdmobEnable},
  }};
  return properties;
}

const AdmobBannerConfig& GlobalSettings::AdmobBannerConfig() {
  // The leading :: names the type, since inside this class the plain name means this function.
  static const ::AdmobBannerConfig config = [] {
    ::AdmobBannerConfig c;
    c.AndroidBannerUnitId = engine::PlatformSettings::Ids().adNetworkABannerUnitId;
    // In any other scene a banner needs one of the two panels, with its switch on.
    c.AllowedScenesNames = {"SceneSelector"};
    c.PositionTop = true;
    c.BannerSize = BannerSizeEnum::SmartBanner;
    c.ShouldShowBanner = AdmobBannerRule;
    return c;
  }();
  return config;
}

const AdmobInterstitalConfig& GlobalSettings::AdmobInterstitalConfig() {
  static const ::AdmobInterstitalConfig config = [] {
    ::AdmobInterstitalConfig c;
    c.AndroidInterstitalUnitId = engine::PlatformSettings::Ids().adNetworkAInterstitialUnitId;
    // The function itself is stored, not its answer, so run count and elapsed time are judged at
    // each request.
    c.ShouldShowInterstital = DefaultShowInterstitalRule;
    return c;
  }();
  return config;
}

const UnityAdsConfig& GlobalSettings::UnityAdsConfig() {
  static const ::UnityAdsConfig config = [] {
    ::UnityAdsConfig c;
    c.GameId = engine::PlatformSettings::Ids().adNetworkBGameId;
    // Adapts the two-argument rule to the one-argument signature; false also leaves the
    // BannerAdmobEnable switch out of the decision.
    c.ShouldShowBanner = [](const std::string& sceneName) {
      return DefaultShowBannerRule(sceneName, /*isAdmob=*/false);
    };
    c.Enabled = true;
    c.ShouldShowInterstital = DefaultShowInterstitalRule;
    c.BannerPositionTop = true;
    return c;
  }();
  return config;
}

bool GlobalSettings::DefaultShowInterstitalRule() {
  // Too few runs block the ad even if none was ever shown; after that a missing date means no
  // waiting time applies.
  if (RunCntValue < InterstitialShowAfterRunCnt) return false;
  if (!InterstitialLastShowDate) return true;
  const std::chrono::duration<double> since = engine::Time::Now() - *InterstitialLastShowDate;
  // The limit itself is enough: with a frequency of 60, 59.9 seconds refuse and 60 allow.
  return since.count() >= InterstitalShowFrequencyInSec;
}

bool GlobalSettings::DefaultShowBannerRule(const std::string& sceneName, bool isAdmob) {
  if (isAdmob && !BannerAdmobEnable) return false;
  if (AdTypeSelector::SelectAdType() != (isAdmob ? AdManagerEnum::Admob : AdManagerEnum::UnityAds)) return false;
  return SceneOrPanelAllowsBanner(sceneName);
}

bool GlobalSettings::SetRemoteConfigValues() {
  const auto keys = RemoteConfig().GetKeys();
  bool changed = false;
  for (const auto& property : SaveToUserPrefProperties()) {
    const std::string key(property.Name);
    // A key the remote side does not list leaves its property untouched, with no warning.
    if (std::ranges::find(keys, key) == keys.end()) continue;
    const std::string text = RemoteConfig().GetValue(key);
    // ApplyRemoteValue stands left of the || so that it runs for every property; the other way
    // round, the first change would stop all later values from being applied.
    std::visit([&](auto* value) { changed = ApplyRemoteValue(key, text, *value) || changed; }, property.Value);
  }
  return changed;
}

RemoteConfigReader& GlobalSettings::RemoteConfig() {
  // Until a real reader is assigned through the returned reference, there are no keys and
  // SetRemoteConfigValues changes nothing.
  static RemoteConfigReader reader{
      [] { return std::vector<std::string>{}; },
      [](const std::string&) { return std::string{}; },
  };
  return reader;
}

PanelFlagsReader& GlobalSettings::PanelFlags() {
  // By default neither panel counts as visible, so only the scene list can allow a banner.
  static PanelFlagsReader reader{[] { return false; }, [] { return false; }};
  return reader;
}

void GlobalSettings::ResetToDefaults() {
  RunCntValue = 0;
  SoundOn = false;
  MusicOn = false;
  VoiceoverOn = false;
  CurrentLanguage.reset();
  FirstRunDate.reset();
  IsLockActive = false;
  // Sets each table entry to false or 0. With the run count at 0 and the last show date cleared,
  // DefaultShowInterstitalRule then answers true: 0 is not below 0, and no date is left to wait
  // for.
  for (const auto& property : SaveToUserPrefProperties()) std::visit([](auto* value) { *value = {}; }, property.Value);
  InterstitialLastShowDate.reset();
}

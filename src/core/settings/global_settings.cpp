#include "src/core/settings/global_settings.hpp"

#include <array>

std::span<const SaveToUserPrefAttribute> GlobalSettings::SaveToUserPrefProperties() {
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

RemoteConfigReader& GlobalSettings::RemoteConfig() {
  static RemoteConfigReader reader{
      [] { return std::vector<std::string>{}; },
      [](const std::string&) { return std::string{}; },
  };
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
  for (const auto& property : SaveToUserPrefProperties()) std::visit([](auto* value) { *value = {}; }, property.Value);
  InterstitialLastShowDate.reset();
}

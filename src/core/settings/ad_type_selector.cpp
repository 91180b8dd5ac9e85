/*
 * Chooses afresh on each call, so a changed switch or language takes effect at once.
 */
#include "src/core/settings/ad_type_selector.hpp"

#include "src/core/settings/global_settings.hpp"

AdManagerEnum AdTypeSelector::SelectAdType() {
  if (GlobalSettings::UseUnityAds || GlobalSettings::CurrentLanguage == LanguageEnum::Russian)
    return AdManagerEnum::UnityAds;
  return AdManagerEnum::Admob;
}

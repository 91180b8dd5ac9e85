#include "src/core/audio/localized_sounds.hpp"

#include <algorithm>
#include <cctype>

#include "engine/audio/resources.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/core/settings/language_enum.hpp"

std::string LocalizedSounds::ResourcePath() {
  _localizationSufix = "english";
  if (GlobalSettings::CurrentLanguage) {
    _localizationSufix = LanguageName(*GlobalSettings::CurrentLanguage);
    std::transform(_localizationSufix.begin(), _localizationSufix.end(), _localizationSufix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  }
  return std::string(GlobalSettings::TalkResourcePath) + "/" + AudioFileName + "_" + _localizationSufix;
}

std::shared_ptr<engine::AudioClip> LocalizedSounds::Get() { return engine::Resources::LoadAudioClip(ResourcePath()); }

const std::vector<engine::StructField<LocalizedSounds>>& engine::StructFields<LocalizedSounds>::Get() {
  static const std::vector<StructField<LocalizedSounds>> fields{
      MakeStructField("AudioFileName", &LocalizedSounds::AudioFileName)};
  return fields;
}

#include "src/core/audio/localized_sounds.hpp"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/audio/resources.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/core/settings/language_enum.hpp"

namespace {

std::string LanguageSuffix() {
  if (!GlobalSettings::CurrentLanguage) return "english";
  std::string suffix = LanguageName(*GlobalSettings::CurrentLanguage);
  std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return suffix;
}

std::string PathOf(const std::string& name, const std::string& suffix) {
  return std::string(GlobalSettings::TalkResourcePath) + "/" + name + "_" + suffix;
}

// Every voice name read from a scene or template file, and the language they were last sent
// ahead to be decoded in: a tap then never waits for a voice's decoding. The names are the
// game's own (a hundred or so), so the list stays small. Only one language's voices are kept:
// a parent trying the languages one after another must not pile up each one's voices.
struct ExpectedVoices {
  std::set<std::string> names;
  std::string suffix;
  std::set<std::string> held;  // the voices of `suffix` sent ahead or loaded

  // After a change of language the voices of the new one are decoded ahead instead.
  void FollowLanguage(const std::string& now) {
    if (now == suffix) return;
    for (const auto& path : held) engine::Resources::UnloadAudioClip(path);
    held.clear();
    suffix = now;
    for (const auto& name : names) Preload(name);
  }

  void Expect(const std::string& name) {
    FollowLanguage(LanguageSuffix());
    if (!name.empty() && names.insert(name).second) Preload(name);
  }

  void Preload(const std::string& name) {
    const auto& path = *held.insert(PathOf(name, suffix)).first;
    engine::Resources::PreloadAudioClip(path);
  }
};

ExpectedVoices& Expected() {
  static ExpectedVoices expected;
  return expected;
}

}  // namespace

std::string LocalizedSounds::ResourcePath() {
  _localizationSufix = LanguageSuffix();
  return PathOf(AudioFileName, _localizationSufix);
}

std::shared_ptr<engine::AudioClip> LocalizedSounds::Get() {
  const std::string path = ResourcePath();
  auto& expected = Expected();
  expected.FollowLanguage(_localizationSufix);
  expected.held.insert(path);
  return engine::Resources::LoadAudioClip(path);
}

// Reading the name from a file is where the game first learns it may be said.
const std::vector<engine::StructField<LocalizedSounds>>& engine::StructFields<LocalizedSounds>::Get() {
  static const std::vector<StructField<LocalizedSounds>> fields{
      {"AudioFileName",
       [](const nlohmann::json& j, LocalizedSounds& s, FieldReader& r) {
         FieldCodec<std::string>::Read(j, s.AudioFileName, r);
         Expected().Expect(s.AudioFileName);
       },
       [](LocalizedSounds&, const RemapTable&) {}}};
  return fields;
}

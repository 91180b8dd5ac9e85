// The stored texts of the settings, as a hand-edited or damaged store may hold them: each line
// of the input is one setting's text (a line starting with '!' is stored as it stands, not
// Base64). The start-up load reads them, the same lines then come as remote values, and the
// ad rules run on what was read. Nothing may crash, and every text that parses formats back
// to the same value.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "fuzz/scratch_folder.hpp"
#include "src/core/settings/cryptography.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/core/settings/stored_value.hpp"
#include "src/core/settings/user_preferences.hpp"

namespace {

[[noreturn]] void Fail(const std::string& why, std::string_view text) {
  std::fprintf(stderr, "settings fuzz: %s: \"%.*s\"\n", why.c_str(), static_cast<int>(text.size()), text.data());
  std::abort();
}

std::vector<std::string> StoredKeys() {
  std::vector<std::string> keys{"GlobalSettings.FirstRunDate", "Application.version",
                                "GlobalSettings.RunCntValue",  "GlobalSettings.SoundOn",
                                "GlobalSettings.MusicOn",      "GlobalSettings.CurrentLanguage"};
  for (const auto& property : GlobalSettings::SaveToUserPrefProperties())
    keys.push_back("GlobalSettings." + std::string(property.Name));
  return keys;
}

std::vector<std::string> Lines(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      lines.emplace_back();
    else
      lines.back() += static_cast<char>(data[i]);
  }
  return lines;
}

template <class T>
void CheckRoundTrip(std::string_view text) {
  const auto value = StoredValue::Parse<T>(text);
  if (value && StoredValue::Parse<T>(StoredValue::Format(*value)) != value) Fail("formats to another value", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::ScratchFolder folder("settings");
  static const std::vector<std::string> keys = StoredKeys();
  static const bool quiet = [] {
    engine::Log::SetEchoToStderr(false);
    return true;
  }();
  (void)quiet;

  const auto lines = Lines(data, size);
  for (const auto& text : lines) {
    CheckRoundTrip<bool>(text);
    CheckRoundTrip<std::int32_t>(text);
    CheckRoundTrip<DateTime>(text);
    if (Cryptography::Decrypt(Cryptography::Encrypt(text)) != text) Fail("does not survive Base64", text);
  }

  folder.Write("unused", data, 0);
  engine::PlayerPrefs::SetDirectory(folder.Path().string());
  for (std::size_t i = 0; i < keys.size() && i < lines.size(); ++i) {
    const std::string& text = lines[i];
    const bool raw = !text.empty() && text[0] == '!';
    engine::PlayerPrefs::SetString(Cryptography::Encrypt(keys[i]), raw ? text.substr(1) : Cryptography::Encrypt(text));
  }
  GlobalSettings::ResetToDefaults();
  UserPreferences::ForgetInitialized();
  std::make_shared<UserPreferences>()->SetActivityOnAppStart();

  GlobalSettings::RemoteConfig() = {
      [] {
        std::vector<std::string> names;
        for (const auto& property : GlobalSettings::SaveToUserPrefProperties()) names.emplace_back(property.Name);
        return names;
      },
      [&lines](const std::string& key) {
        const auto properties = GlobalSettings::SaveToUserPrefProperties();
        for (std::size_t i = 0; i < properties.size(); ++i)
          if (properties[i].Name == key && i < lines.size()) return lines[lines.size() - 1 - i];
        return std::string();
      },
  };
  GlobalSettings::SetRemoteConfigValues();
  GlobalSettings::InterstitialLastShowDate = std::chrono::system_clock::time_point{};
  GlobalSettings::DefaultShowInterstitalRule();
  for (const char* scene : {"SceneSelector", "GameSceneFarm", "Menu"}) {
    GlobalSettings::DefaultShowBannerRule(scene, true);
    GlobalSettings::DefaultShowBannerRule(scene, false);
  }
  // The start's save runs on the writer thread: an input must not end while its strings are
  // still in flight there, or the leak check between inputs counts them as lost.
  engine::PlayerPrefs::FinishSaves();
  return 0;
}

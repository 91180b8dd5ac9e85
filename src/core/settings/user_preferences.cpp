/*
 * Moves the settings between GlobalSettings and the preference store. Start subscribes to changes
 * and, once per process, runs the load, which fills GlobalSettings and then publishes the event
 * that announces it. Later change events travel the other way: the handler formats the current
 * values and stores them. Keys and values both pass through Cryptography on the way in, and a
 * lookup encrypts its key again, so it depends on equal keys giving equal results.
 */
#include "src/core/settings/user_preferences.hpp"

#include <type_traits>

#include "engine/core/registry.hpp"
#include "engine/log/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "src/core/settings/cryptography.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/core/settings/stored_value.hpp"

namespace {

constexpr int kRunCountLimit = 50;
const std::string kFirstRunDate = "GlobalSettings.FirstRunDate";
const std::string kVersion = "Application.version";
const std::string kRunCnt = "GlobalSettings.RunCntValue";
const std::string kSoundOn = "GlobalSettings.SoundOn";
const std::string kMusicOn = "GlobalSettings.MusicOn";
const std::string kCurrentLanguage = "GlobalSettings.CurrentLanguage";

// The name is part of the stored key, so renaming a switch makes its earlier stored value
// unreachable.
std::string MarkedKey(const SaveToUserPrefAttribute& property) {
  return "GlobalSettings." + std::string(property.Name);
}

void WarnUnreadable(const std::string& key, const std::string& why) {
  engine::Log::Warning("UserPreferences: stored " + key + " " + why + "; keeping its default");
}

// Only sets the value; the caller has to request a save afterwards, which lets the change handler
// group many writes under one save.
void StoreAccessKey(const std::string& key, const std::string& value) {
  engine::PlayerPrefs::SetString(Cryptography::Encrypt(key), Cryptography::Encrypt(value));
}

// Every write is saved at once, so a later failure loses nothing already set; in the
// background, so that no frame (the first one saves four times) waits for the disk.
void SaveAccessKey(const std::string& key, const std::string& value) {
  StoreAccessKey(key, value);
  engine::PlayerPrefs::SaveInBackground();
}

// The stored text, or nothing when there is none or it does not decode.
std::optional<std::string> GetAccessKey(const std::string& key) {
  const auto stored = engine::PlayerPrefs::GetString(Cryptography::Encrypt(key));
  if (!stored) return std::nullopt;
  auto text = Cryptography::Decrypt(*stored);
  if (!text) WarnUnreadable(key, "is not Base64");
  return text;
}

// Unset for a missing or empty text, and for one not of T's form (with a warning).
template <class T>
std::optional<T> GetAccessKey(const std::string& key) {
  const auto text = GetAccessKey(key);
  // An empty text counts as unset and gives no warning, unlike a text that fails to parse.
  if (!text || text->empty()) return std::nullopt;
  auto value = StoredValue::Parse<T>(*text);
  if (!value) {
    if constexpr (std::is_same_v<T, bool>)
      WarnUnreadable(key, "is not True or False");
    else if constexpr (std::is_same_v<T, DateTime>)
      WarnUnreadable(key, "is not a date");
    else
      WarnUnreadable(key, "is not a whole number");
  }
  return value;
}

// A missing or unreadable date is replaced by the current one and stored. That run keeps the time
// of day in memory, while later runs read back midnight, because Format writes the day only.
void LoadFirstRunDate() {
  if (const auto stored = GetAccessKey<DateTime>(kFirstRunDate)) {
    GlobalSettings::FirstRunDate = *stored;
    return;
  }
  const DateTime now = StoredValue::LocalNow();
  SaveAccessKey(kFirstRunDate, StoredValue::Format(now));
  GlobalSettings::FirstRunDate = now;
}

void StoreVersion(const std::string& version) {
  // A missing version compares unequal to any text, so it is written too; an unchanged one costs
  // no save.
  if (GetAccessKey(kVersion) != version) SaveAccessKey(kVersion, version);
}

void CountRun() {
  GlobalSettings::RunCntValue = GetAccessKey<std::int32_t>(kRunCnt).value_or(0);
  // A stored 49 becomes 50 and is saved; from 50 on, neither the setting nor the store changes.
  if (GlobalSettings::RunCntValue >= kRunCountLimit) return;
  ++GlobalSettings::RunCntValue;
  SaveAccessKey(kRunCnt, StoredValue::Format(GlobalSettings::RunCntValue));
}

std::optional<LanguageEnum> StoredLanguage() {
  const auto value = GetAccessKey<std::int32_t>(kCurrentLanguage);
  if (!value) return std::nullopt;
  const auto language = LanguageFromValue(*value);
  if (!language) WarnUnreadable(kCurrentLanguage, "is not a language (" + std::to_string(*value) + ")");
  return language;
}

// Picks the stored language first, then the one the localization package reports, then English.
// Only the English fallback is passed back to the package.
void SettleLanguage(UserPreferences::PlatformServices& platform) {
  auto language = StoredLanguage();
  if (!language) {
    const auto packageLanguage = platform.CurrentLanguageName();
    language = packageLanguage ? ParseLanguageEnum(*packageLanguage) : std::nullopt;
    if (!language) {
      language = LanguageEnum::English;
      platform.SetCurrentLanguageName("English");
    }
  }
  GlobalSettings::CurrentLanguage = language;
  // The language is set by now on every path, so the dereference holds. The number is stored, not
  // the name.
  SaveAccessKey(kCurrentLanguage, StoredValue::Format(static_cast<std::int32_t>(*language)));
}

void LoadGlobalSettingsWithAttribute() {
  for (const auto& property : GlobalSettings::SaveToUserPrefProperties()) {
    std::visit(
        [&property](auto* target) {
          using T = std::remove_pointer_t<decltype(target)>;
          // The type behind the pointer selects the parser. Without a readable value the switch
          // keeps what it already holds.
          if (const auto value = GetAccessKey<T>(MarkedKey(property))) *target = *value;
        },
        property.Value);
  }
}

void StoreGlobalSettingsWithAttribute() {
  for (const auto& property : GlobalSettings::SaveToUserPrefProperties())
    std::visit([&property](auto* value) { StoreAccessKey(MarkedKey(property), StoredValue::Format(*value)); },
               property.Value);
}

}  // namespace

UserPreferences::PlatformServices& UserPreferences::Platform() {
  // Callable placeholders, so that loading can call all three before the app connects its own; an
  // empty std::function would throw.
  static PlatformServices services{
      [] { return std::string{}; },
      [] { return std::optional<std::string>{}; },
      [](const std::string&) {},
  };
  return services;
}

void UserPreferences::Start() {
  _eventAggregator.SubscribeEvent(this);
  // Every instance subscribes, but the flag is shared by the process, so a later instance leaves
  // the loaded values alone.
  if (!_isInitialized) SetActivityOnAppStart();
}

void UserPreferences::OnDestroy() { engine::PlayerPrefs::FinishSaves(); }

void UserPreferences::SetActivityOnAppStart() {
  LoadFirstRunDate();
  StoreVersion(Platform().ApplicationVersion());
  CountRun();
  // Sound and music start on when nothing is stored, although their fields in GlobalSettings begin
  // as false.
  GlobalSettings::SoundOn = GetAccessKey<bool>(kSoundOn).value_or(true);
  GlobalSettings::MusicOn = GetAccessKey<bool>(kMusicOn).value_or(true);
  SettleLanguage(Platform());
  LoadGlobalSettingsWithAttribute();
  // Set before publishing, so an instance started in response to the event does not load a second
  // time.
  _isInitialized = true;
  _eventAggregator.PublishEvent(Events::GlobalSettingsChanged(/*fromSettings=*/true, std::nullopt));
}

void UserPreferences::OnEventHandler(const Events::GlobalSettingsChanged& e) {
  // The load publishes with this flag set; without the return, its event would write back the
  // values just read.
  if (e.FromSettings) return;
  // A change rewrites every setting at once; one save holds them all.
  StoreAccessKey(kSoundOn, StoredValue::Format(GlobalSettings::SoundOn));
  StoreAccessKey(kMusicOn, StoredValue::Format(GlobalSettings::MusicOn));
  // Loading always settles a language; an unset one is never written as a number.
  if (GlobalSettings::CurrentLanguage)
    StoreAccessKey(kCurrentLanguage, StoredValue::Format(static_cast<std::int32_t>(*GlobalSettings::CurrentLanguage)));
  StoreGlobalSettingsWithAttribute();
  engine::PlayerPrefs::SaveInBackground();
}

namespace {
const engine::ComponentRegistration<UserPreferences> registration("UserPreferences");
}  // namespace

/*
 * Loads the language list once, on first need, and answers lookups and the choice of current
 * language from that shared state. Find and SystemLanguage both go through Languages, which does
 * the loading. The current language is settled at the first CurrentLanguage call, unless
 * SetCurrentLanguage came earlier.
 */
#include "engine/platform/localization.hpp"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/project.hpp"
#include "engine/log/log.hpp"

namespace engine {
namespace {

struct Language {
  std::string name;
  std::string locale;  // ISO 639-1 code, as the system reports it
};

struct LocalizationState {
  std::optional<std::vector<Language>> languages;
  std::vector<std::string> names;
  std::optional<std::string> current;
};

LocalizationState& State() {
  static LocalizationState state;
  return state;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

const std::vector<Language>& Languages() {
  auto& s = State();
  if (s.languages) return *s.languages;
  // Filled before the file is read, so a failed load leaves an empty list that counts as loaded
  // and is not tried again.
  s.languages.emplace();
  const std::string path = AssetPaths::Resolve("platform/languages.json");
  try {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot be read");
    const auto document = nlohmann::json::parse(in);
    for (const auto& entry : document.at("languages"))
      s.languages->push_back({entry.at("name").get<std::string>(), Lower(entry.value("locale", ""))});
  } catch (const std::exception& e) {
    Log::Error("Localization: " + path + ": " + e.what());
    s.languages->clear();
  }
  for (const auto& l : *s.languages) s.names.push_back(l.name);
  return *s.languages;
}

// The pointer stays valid, since the list does not change once loaded.
const Language* Find(const std::string& name) {
  const std::string wanted = Lower(name);
  for (const auto& l : Languages())
    if (Lower(l.name) == wanted) return &l;
  return nullptr;
}

}  // namespace

const std::vector<std::string>& Localization::LanguageNames() {
  Languages();
  return State().names;
}

bool Localization::LanguageExists(const std::string& name) { return Find(name) != nullptr; }

std::string Localization::CurrentLanguage() {
  auto& s = State();
  if (!s.current) s.current = SystemLanguage();
  return *s.current;
}

bool Localization::SetCurrentLanguage(const std::string& name) {
  const Language* language = Find(name);
  if (!language) return false;
  // Stores the list's own spelling, so "brazilian" is kept as "Brazilian".
  State().current = language->name;
  return true;
}

std::string Localization::SystemLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string found;
  // SDL ends the array with an entry whose language is null. Preferences are tried in order: with
  // pt before en and a game that has just en, the second pass finds it. Countries are ignored, so
  // variants of one language match the same entry.
  for (const SDL_Locale* l = locales; l && l->language && found.empty(); ++l) {
    const std::string code = Lower(l->language);
    for (const auto& language : Languages())
      if (language.locale == code) {
        found = language.name;
        break;
      }
  }
  SDL_free(locales);
  return found;
}

}  // namespace engine

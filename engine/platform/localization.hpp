#pragma once
#include <string>
#include <vector>

namespace engine {

// The interface languages the game ships (assets/platform/languages.json) and the one in use.
// Names compare ignoring case ("brazilian" is "Brazilian").
class Localization {
 public:
  static const std::vector<std::string>& LanguageNames();
  static bool LanguageExists(const std::string& name);

  // Until set, the system's preferred language when the game has it, else empty.
  static std::string CurrentLanguage();
  // Returns false and keeps the current language when `name` is not one of the game's.
  static bool SetCurrentLanguage(const std::string& name);

  // The first of the system's preferred locales that the game has a language for, else empty.
  static std::string SystemLanguage();
};

}  // namespace engine

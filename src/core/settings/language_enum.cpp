/*
 * Turns languages into names and names into languages. A single table holds the spelling of each
 * language, and the table of voice-over languages is filtered from it, so a name is written in one
 * place. Both parse functions share one template that scans the table of its enumeration, and
 * LanguageName scans the language table the other way.
 */
#include "src/core/settings/language_enum.hpp"

#include <algorithm>
#include <cctype>

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

template <class E>
std::optional<E> ParseIgnoringCase(std::string_view name) {
  // An empty or unknown name equals no entry and falls through to nothing.
  for (const auto& [n, value] : engine::EnumNames<E>::Get())
    if (EqualsIgnoringCase(n, name)) return value;
  return std::nullopt;
}

}  // namespace

const std::vector<std::pair<std::string_view, LanguageEnum>>& engine::EnumNames<LanguageEnum>::Get() {
  // Built on the first call and kept for the whole process, so the returned reference stays valid.
  static const std::vector<std::pair<std::string_view, LanguageEnum>> names{
      {"English", LanguageEnum::English},     {"Polish", LanguageEnum::Polish},
      {"Russian", LanguageEnum::Russian},     {"Spanish", LanguageEnum::Spanish},
      {"German", LanguageEnum::German},       {"Hindi", LanguageEnum::Hindi},
      {"Arabic", LanguageEnum::Arabic},       {"Brazilian", LanguageEnum::Brazilian},
      {"Italian", LanguageEnum::Italian},     {"French", LanguageEnum::French},
      {"Turkish", LanguageEnum::Turkish},     {"Swedish", LanguageEnum::Swedish},
      {"Norwegian", LanguageEnum::Norwegian}, {"Dutch", LanguageEnum::Dutch},
      {"Czech", LanguageEnum::Czech},
  };
  return names;
}

const std::vector<std::pair<std::string_view, LanguageWithVoiceoverEnum>>&
engine::EnumNames<LanguageWithVoiceoverEnum>::Get() {
  // The same names and values as the first ten languages.
  static const auto names = [] {
    std::vector<std::pair<std::string_view, LanguageWithVoiceoverEnum>> out;
    // The cut and the cast rely on both enumerations numbering their languages alike: French is 9
    // in both and is kept, Turkish is 10 and is left out.
    for (const auto& [name, value] : EnumNames<LanguageEnum>::Get())
      if (value <= LanguageEnum::French) out.emplace_back(name, static_cast<LanguageWithVoiceoverEnum>(value));
    return out;
  }();
  return names;
}

std::string LanguageName(LanguageEnum language) {
  for (const auto& [name, value] : engine::EnumNames<LanguageEnum>::Get())
    if (value == language) return std::string(name);
  return std::to_string(static_cast<std::int32_t>(language));
}

std::optional<LanguageEnum> ParseLanguageEnum(std::string_view name) { return ParseIgnoringCase<LanguageEnum>(name); }

std::optional<LanguageWithVoiceoverEnum> ParseLanguageWithVoiceoverEnum(std::string_view name) {
  return ParseIgnoringCase<LanguageWithVoiceoverEnum>(name);
}

std::optional<LanguageEnum> LanguageFromValue(std::int32_t value) {
  // The range check is enough because the values run from 0 to 14 without a gap: 14 gives Czech,
  // 15 and -1 give nothing.
  if (value < static_cast<std::int32_t>(LanguageEnum::English) ||
      value > static_cast<std::int32_t>(LanguageEnum::Czech))
    return std::nullopt;
  return static_cast<LanguageEnum>(value);
}

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/field_codec.hpp"

// The languages of the user interface. The names are texts of the game: the voice-clip path
// and the localization package use them, so they are spelled exactly like this.
enum class LanguageEnum : std::int32_t {
  English = 0,
  Polish = 1,
  Russian = 2,
  Spanish = 3,
  German = 4,
  Hindi = 5,
  Arabic = 6,
  Brazilian = 7,
  Italian = 8,
  French = 9,
  Turkish = 10,
  Swedish = 11,
  Norwegian = 12,
  Dutch = 13,
  Czech = 14,
};

// The first ten languages, which have spoken voice clips; used as a list of names only.
enum class LanguageWithVoiceoverEnum : std::int32_t {
  English = 0,
  Polish = 1,
  Russian = 2,
  Spanish = 3,
  German = 4,
  Hindi = 5,
  Arabic = 6,
  Brazilian = 7,
  Italian = 8,
  French = 9,
};

template <>
struct engine::EnumNames<LanguageEnum> {
  static const std::vector<std::pair<std::string_view, LanguageEnum>>& Get();
};
template <>
struct engine::EnumNames<LanguageWithVoiceoverEnum> {
  static const std::vector<std::pair<std::string_view, LanguageWithVoiceoverEnum>>& Get();
};

// "English" ... "Czech"; the decimal value for a number outside the enumeration.
std::string LanguageName(LanguageEnum language);
// The language whose name equals `name` ignoring case.
std::optional<LanguageEnum> ParseLanguageEnum(std::string_view name);
std::optional<LanguageWithVoiceoverEnum> ParseLanguageWithVoiceoverEnum(std::string_view name);
// The value when it is one of the enumeration's.
std::optional<LanguageEnum> LanguageFromValue(std::int32_t value);

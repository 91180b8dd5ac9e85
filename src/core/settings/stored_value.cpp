/*
 * Converts settings to the text kept in the preference store and back. Each Format has a Parse
 * that reads its output, and Parse answers nothing instead of throwing when the text has another
 * form. Dates take the longest path: the text is trimmed, split at its dots, its month looked up
 * in the Polish table, and the result checked against the calendar.
 */
#include "src/core/settings/stored_value.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <ctime>

namespace StoredValue {
namespace {

using namespace std::chrono;

// Genitive month names, as Polish writes them after a day number.
constexpr std::array<std::string_view, 12> kMonths{"stycznia", "lutego",       "marca",     "kwietnia",
                                                   "maja",     "czerwca",      "lipca",     "sierpnia",
                                                   "września", "października", "listopada", "grudnia"};

// Empty text is refused, so a lone minus sign does not pass as a number. The unsigned char
// parameter matters because isdigit is undefined for negative values.
bool IsDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Lower case for ASCII and for the capitals of the Polish alphabet, enough for the month names.
std::string LowerPolish(std::string_view text) {
  // Each capital's UTF-8 bytes, then its small letter's.
  static constexpr std::array<std::array<std::string_view, 2>, 9> kCapitals{
      {{"Ą", "ą"}, {"Ć", "ć"}, {"Ę", "ę"}, {"Ł", "ł"}, {"Ń", "ń"}, {"Ó", "ó"}, {"Ś", "ś"}, {"Ź", "ź"}, {"Ż", "ż"}}};
  std::string lower;
  for (std::size_t i = 0; i < text.size();) {
    // The capitals take two bytes in UTF-8, so they are matched as whole sequences before the
    // single-byte path: "WRZEŚNIA" becomes "września".
    const auto capital =
        std::ranges::find_if(kCapitals, [&](const auto& pair) { return text.substr(i).starts_with(pair[0]); });
    if (capital != kCapitals.end()) {
      lower += (*capital)[1];
      i += (*capital)[0].size();
    } else {
      lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))));
      ++i;
    }
  }
  return lower;
}

std::string_view TrimmedBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Past this check a non-blank character exists, so the search from the end finds one too.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string ZeroPadded(unsigned value, std::size_t width) {
  std::string digits = std::to_string(value);
  // The comparison keeps the unsigned subtraction from wrapping; a number wider than the width
  // stays whole.
  return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
}

}  // namespace

std::string Format(bool value) { return value ? "True" : "False"; }

std::string Format(std::int32_t value) { return std::to_string(value); }

std::string Format(DateTime value) {
  // Rounding down gives the right day before 1970 as well, where cutting toward zero would give
  // the next one.
  const year_month_day day{floor<days>(value)};
  // 12 March 2024 becomes "2024.marca.12"; month 3 is entry 2 of the table.
  return ZeroPadded(static_cast<unsigned>(static_cast<int>(day.year())), 4) + "." +
         std::string(kMonths[static_cast<unsigned>(day.month()) - 1]) + "." +
         ZeroPadded(static_cast<unsigned>(day.day()), 2);
}

template <>
std::optional<bool> Parse<bool>(std::string_view text) {
  if (EqualsIgnoringCase(text, "True")) return true;
  if (EqualsIgnoringCase(text, "False")) return false;
  return std::nullopt;
}

template <>
std::optional<std::int32_t> Parse<std::int32_t>(std::string_view text) {
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  if (!IsDigits(digits)) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "2147483648" passes the digit test but does not fit 32 bits, so it ends here.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

template <>
std::optional<DateTime> Parse<DateTime>(std::string_view untrimmed) {
  // A date edited by hand may differ in case and blanks; it is still the same day.
  const std::string_view text = TrimmedBlanks(untrimmed);
  const auto first = text.find('.');
  const auto last = text.rfind('.');
  // Two different dots are needed. In "2024.marca.12" they stand at 4 and 10, which leaves five
  // bytes for the month; an extra dot would fall into the month text and match no name.
  if (first == std::string_view::npos || first == last) return std::nullopt;
  const auto yearText = TrimmedBlanks(text.substr(0, first));
  const auto monthText = LowerPolish(TrimmedBlanks(text.substr(first + 1, last - first - 1)));
  const auto dayText = TrimmedBlanks(text.substr(last + 1));
  // With lengths and digits checked here, the stoi calls below cannot throw.
  if (yearText.size() != 4 || !IsDigits(yearText) || dayText.size() != 2 || !IsDigits(dayText)) return std::nullopt;
  const auto month = std::ranges::find(kMonths, monthText);
  if (month == kMonths.end()) return std::nullopt;
  const year_month_day date{year{std::stoi(std::string(yearText))},
                            std::chrono::month{static_cast<unsigned>(month - kMonths.begin()) + 1},
                            day{static_cast<unsigned>(std::stoi(std::string(dayText)))}};
  // Refuses days the month does not have, such as 30 lutego or day 00.
  if (!date.ok()) return std::nullopt;
  return local_days{date};
}

DateTime LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 mean March 2024.
  const local_days date{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
  return date + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

}  // namespace StoredValue

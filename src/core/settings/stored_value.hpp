#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "src/core/settings/global_settings.hpp"

// The text forms of stored settings: "True"/"False", decimal digits, and dates as
// "yyyy.MMMM.dd" in Polish (the month's full name in the form used in dates, "12 marca").
namespace StoredValue {

std::string Format(bool value);
std::string Format(std::int32_t value);
// The day only; the time of day is dropped.
std::string Format(DateTime value);

// Nothing when the text is not of the type's form.
template <class T>
std::optional<T> Parse(std::string_view text);
// "true"/"false" in any case.
template <>
std::optional<bool> Parse<bool>(std::string_view text);
// Optional minus sign and decimal digits, within 32 bits.
template <>
std::optional<std::int32_t> Parse<std::int32_t>(std::string_view text);
// A real calendar day, at midnight. The month's name in any case; blanks around the text and
// around each of its three parts are ignored.
template <>
std::optional<DateTime> Parse<DateTime>(std::string_view text);

// The device's current local date and time.
DateTime LocalNow();

}  // namespace StoredValue

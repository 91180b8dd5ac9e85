/*
 * Pins down the text forms in which settings are stored: Base64 for the outer layer, and dates,
 * truth values, numbers and languages inside it. Values are checked in both directions where both
 * exist, because text written by one run has to be read by a later one. Parsing reports bad text
 * as an empty optional, which leaves the choice of a default to the caller.
 */
#include "src/core/settings/stored_value.hpp"

#include <gtest/gtest.h>

#include <string>

#include "src/core/settings/cryptography.hpp"
#include "src/core/settings/language_enum.hpp"

namespace {

using namespace std::chrono;

// Covers each padding length: "f" fills one byte of three and ends in two signs, "fo" ends in one
// and "foo" in none. The Polish month shows that bytes are encoded and not characters.
TEST(Cryptography, EncryptsAsStandardBase64OfUtf8) {
  const struct {
    std::string plain, encoded;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foobar", "Zm9vYmFy"},
      {"GlobalSettings.SoundOn", "R2xvYmFsU2V0dGluZ3MuU291bmRPbg=="},
      {"GlobalSettings.RunCntValue", "R2xvYmFsU2V0dGluZ3MuUnVuQ250VmFsdWU="},
      {"2024.września.05", "MjAyNC53cnplxZtuaWEuMDU="},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cryptography::Encrypt(c.plain), c.encoded) << c.plain;
    EXPECT_EQ(Cryptography::Decrypt(c.encoded), c.plain) << c.encoded;
  }
}

TEST(Cryptography, RefusesTextThatIsNotBase64) {
  // These fail for missing or excess padding, a sign outside the alphabet, padding before the end,
  // or a space.
  for (const std::string bad : {"Zg", "Zg=", "Z===", "Zm9v!A==", "Zg==Zm8=", "Zm=v", "a b="})
    EXPECT_EQ(Cryptography::Decrypt(bad), std::nullopt) << bad;
}

TEST(StoredValue, DatesUsePolishMonthNamesOfTheDateForm) {
  const char* months[] = {"stycznia", "lutego",   "marca",    "kwietnia",     "maja",      "czerwca",
                          "lipca",    "sierpnia", "września", "października", "listopada", "grudnia"};
  for (unsigned m = 1; m <= 12; ++m) {
    // February uses day 29, which exists in 2024, so the leap day is covered as well.
    const year_month_day day{year{2024}, month{m}, std::chrono::day{m == 2 ? 29u : 5u}};
    const DateTime midnight = local_days{day};
    const std::string text = "2024." + std::string(months[m - 1]) + (m == 2 ? ".29" : ".05");
    EXPECT_EQ(StoredValue::Format(midnight + hours{13} + minutes{7}), text) << "the time of day is dropped";
    EXPECT_EQ(StoredValue::Parse<DateTime>(text), midnight) << text;
  }
  // The year is padded to four digits, so 987 becomes 0987.
  EXPECT_EQ(StoredValue::Format(DateTime{local_days{year{987} / 1 / 1}}), "0987.stycznia.01");
}

// Case is ignored for Polish letters too, so "Ś" must match "ś", which folding ASCII alone would
// miss. Spaces, tabs and line ends around each part are dropped.
TEST(StoredValue, DatesEditedByHandKeepTheirDay) {
  const local_days september{year{2024} / 9 / 5};
  for (const char* text : {"2024.WRZEŚNIA.05", "2024.Września.05", "2024.wrzeŚnia.05", " 2024.września.05 ",
                           "2024. września .05", "\t2024 .września. 05\n"})
    EXPECT_EQ(StoredValue::Parse<DateTime>(text), september) << text;
  EXPECT_EQ(StoredValue::Parse<DateTime>("2024.PAŹDZIERNIKA.05"), local_days{year{2024} / 10 / 5});
}

TEST(StoredValue, RefusesDatesNotOfThePattern) {
  // The rows break the pattern in different ways: a missing part, a month in another language or
  // grammatical form, a one-digit day, a two-digit year, a space inside the month, and days the
  // calendar lacks, such as 29 February 2023.
  for (const char* bad : {"", "2024.marca", "2024.March.05", "2024.marzec.05", "2024.marca.5", "24.marca.05",
                          "2024.ma rca.05", "2023.lutego.29", "2024.kwietnia.31", "2024-03-05", "2024.marca.xx"})
    EXPECT_EQ(StoredValue::Parse<DateTime>(bad), std::nullopt) << bad;
}

TEST(StoredValue, TruthValuesAndNumbers) {
  EXPECT_EQ(StoredValue::Format(true), "True");
  EXPECT_EQ(StoredValue::Format(false), "False");
  EXPECT_EQ(StoredValue::Format(std::int32_t{-12}), "-12");
  // Letter case is free here, but unlike in dates a leading space is refused.
  const struct {
    const char* text;
    std::optional<bool> value;
  } truths[] = {{"True", true},      {"false", false},      {"TRUE", true},
                {"1", std::nullopt}, {"yes", std::nullopt}, {" True", std::nullopt}};
  for (const auto& c : truths) EXPECT_EQ(StoredValue::Parse<bool>(c.text), c.value) << c.text;
  // The whole text must be a number, so "12a" is refused and not read as 12. A minus sign is
  // allowed and a plus sign is not.
  const struct {
    const char* text;
    std::optional<std::int32_t> value;
  } numbers[] = {{"0", 0},
                 {"50", 50},
                 {"-3", -3},
                 {"2147483647", 2147483647},
                 {"2147483648", std::nullopt},
                 {"", std::nullopt},
                 {"-", std::nullopt},
                 {"+3", std::nullopt},
                 {"3.0", std::nullopt},
                 {"12a", std::nullopt}};
  for (const auto& c : numbers) EXPECT_EQ(StoredValue::Parse<std::int32_t>(c.text), c.value) << c.text;
}

TEST(LanguageEnum, NamesParseIgnoringCaseAndVoiceoverCoversTheFirstTen) {
  EXPECT_EQ(LanguageName(LanguageEnum::Brazilian), "Brazilian");
  // A value without a name is written as its number.
  EXPECT_EQ(LanguageName(static_cast<LanguageEnum>(15)), "15");
  EXPECT_EQ(ParseLanguageEnum("czech"), LanguageEnum::Czech);
  EXPECT_EQ(ParseLanguageEnum("Klingon"), std::nullopt);
  EXPECT_EQ(ParseLanguageWithVoiceoverEnum("FRENCH"), LanguageWithVoiceoverEnum::French);
  EXPECT_EQ(ParseLanguageWithVoiceoverEnum("Turkish"), std::nullopt);
  EXPECT_EQ(engine::EnumNames<LanguageEnum>::Get().size(), 15u);
  EXPECT_EQ(engine::EnumNames<LanguageWithVoiceoverEnum>::Get().size(), 10u);
  // The fifteen languages have the values 0 to 14, so 15 and -1 are the nearest values outside.
  EXPECT_EQ(LanguageFromValue(14), LanguageEnum::Czech);
  EXPECT_EQ(LanguageFromValue(15), std::nullopt);
  EXPECT_EQ(LanguageFromValue(-1), std::nullopt);
}

}  // namespace

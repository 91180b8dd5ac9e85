/*
 * Finds letter pictures by language and by place in the alphabet. AlphabetOf picks the list,
 * GetAllLetters pairs its pictures with the keys from KeyOf, and GetLetter searches those pairs;
 * the text overload works out the position first. Awake puts off the decoding of the alphabets not
 * in use.
 */
#include "src/scenes/balloons/letters_resolver.hpp"

#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "engine/core/registry.hpp"
#include "engine/render/picture_decoding.hpp"
#include "src/core/settings/global_settings.hpp"

namespace {
// One below the code of "A", 65, so that "A" gets position 1.
constexpr int kBeforeA = 64;

// Letters are counted from "A"; a text with another first character has no letter.
int FirstCharacterCode(const std::string& text) {
  // The cast keeps toupper defined for characters with a negative char value. An empty text gives
  // 0 and so position -64, which has no letter.
  return text.empty() ? 0 : std::toupper(static_cast<unsigned char>(text[0]));
}
}  // namespace

// Position 1 gives "let01" and 100 gives "let100"; the buffer has room for any int with its sign.
std::string LettersResolver::KeyOf(int position) {
  char key[16];
  std::snprintf(key, sizeof key, "let%02d", position);
  return key;
}

const std::vector<std::shared_ptr<engine::Sprite>>& LettersResolver::AlphabetOf(
    std::optional<LanguageEnum> language) const {
  // An empty optional equals none of these languages and falls through to Normal.
  if (language == LanguageEnum::Russian) return Russian;
  if (language == LanguageEnum::Hindi) return Hindi;
  if (language == LanguageEnum::Arabic) return Arabic;
  return Normal;
}

LettersResolver::Letters LettersResolver::GetAllLetters(std::optional<LanguageEnum> language) const {
  const auto& alphabet = AlphabetOf(language);
  Letters letters;
  for (std::size_t i = 0; i < alphabet.size(); ++i) letters.emplace_back(KeyOf(static_cast<int>(i) + 1), alphabet[i]);
  return letters;
}

void LettersResolver::Awake() {
  const auto& chosen = AlphabetOf(GlobalSettings::CurrentLanguage);
  // The lists are told apart by address, not by content.
  for (const auto* alphabet : {&Normal, &Russian, &Hindi, &Arabic})
    if (alphabet != &chosen)
      for (const auto& letter : *alphabet) engine::PictureDecoding::DeferUntilDrawn(letter);
}

// Positions start at 1: 0 gives "let00", which no list holds, and ends in the exception.
std::shared_ptr<engine::Sprite> LettersResolver::GetLetter(int position, std::optional<LanguageEnum> language) const {
  const auto key = KeyOf(position);
  for (const auto& [k, sprite] : GetAllLetters(language))
    if (k == key) return sprite;
  throw std::out_of_range("LettersResolver: no letter under the key '" + key + "'");
}

std::shared_ptr<engine::Sprite> LettersResolver::GetLetter(const std::string& letter,
                                                           std::optional<LanguageEnum> language) const {
  // "c" becomes "C", 67, and so position 3.
  return GetLetter(FirstCharacterCode(letter) - kBeforeA, language);
}

namespace {
using L = LettersResolver;
const engine::ComponentRegistration<L> registration("LettersResolver", {
                                                                           engine::Field("Normal", &L::Normal),
                                                                           engine::Field("Russian", &L::Russian),
                                                                           engine::Field("Hindi", &L::Hindi),
                                                                           engine::Field("Arabic", &L::Arabic),
                                                                       });
}  // namespace

#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/sprite.hpp"
#include "src/core/settings/language_enum.hpp"

// The letter pictures of each alphabet, one a letter in alphabet order. Only the alphabet of
// the language chosen is decoded with the scene; the others wait until they are drawn.
class LettersResolver : public engine::Component {
 public:
  // Keys "let01", "let02" ... in letter order.
  using Letters = std::vector<std::pair<std::string, std::shared_ptr<engine::Sprite>>>;

  std::vector<std::shared_ptr<engine::Sprite>> Normal;
  std::vector<std::shared_ptr<engine::Sprite>> Russian;
  std::vector<std::shared_ptr<engine::Sprite>> Hindi;
  std::vector<std::shared_ptr<engine::Sprite>> Arabic;

  // The alphabet of the language, the Latin one for every language without its own and for none.
  Letters GetAllLetters(std::optional<LanguageEnum> language) const;
  // std::out_of_range for a position the alphabet does not have.
  std::shared_ptr<engine::Sprite> GetLetter(int position, std::optional<LanguageEnum> language) const;
  // By the first character: "A" is the first letter, "B" the second.
  std::shared_ptr<engine::Sprite> GetLetter(const std::string& letter, std::optional<LanguageEnum> language) const;

  static std::string KeyOf(int position);

  void Awake() override;

 private:
  const std::vector<std::shared_ptr<engine::Sprite>>& AlphabetOf(std::optional<LanguageEnum> language) const;
};

/*
 * Keeps a flag image in step with the language setting. Start subscribes to settings changes and
 * draws the first flag; each later event ends in ShowFlag, which picks a sprite through SpriteOf
 * and puts it on the Image beside this component. The event's content is ignored and the language
 * read from the global settings, so a publisher must update those first.
 */
#include "src/shell/options/language_button_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/image.hpp"
#include "src/core/settings/global_settings.hpp"

namespace {

using C = LanguageButtonController;

}  // namespace

void LanguageButtonController::Start() {
  _eventAggregator = &Events::EventAggregator::Instance();
  _eventAggregator->SubscribeEvent(this);
  // Draws the language already set, without waiting for a change event.
  ShowFlag();
}

void LanguageButtonController::OnEventHandler(const Events::GlobalSettingsChanged&) { ShowFlag(); }

void LanguageButtonController::ShowFlag(std::optional<LanguageEnum> language) {
  // A given language wins over the setting, so a caller can show a flag without changing the
  // language. If the value is still empty after this line, no language is set.
  if (!language) language = GlobalSettings::CurrentLanguage;
  if (const auto image = GetComponent<engine::ui::Image>())
    image->SetSprite(language ? SpriteOf(*language) : EnglishSprite);
}

// The reference is to a member, so it is valid only while this controller lives. A sprite field
// left unset comes back as a null pointer, not as the English flag.
const std::shared_ptr<engine::Sprite>& LanguageButtonController::SpriteOf(LanguageEnum language) const {
  switch (language) {
    case LanguageEnum::English:
      return EnglishSprite;
    case LanguageEnum::Polish:
      return PolishSprite;
    case LanguageEnum::Russian:
      return RussianSprite;
    case LanguageEnum::Spanish:
      return SpanishSprite;
    case LanguageEnum::German:
      return GermanSprite;
    case LanguageEnum::Hindi:
      return HindiSprite;
    case LanguageEnum::Arabic:
      return ArabicSprite;
    case LanguageEnum::Brazilian:
      return BrazilianSprite;
    case LanguageEnum::Italian:
      return ItalianSprite;
    case LanguageEnum::French:
      return FrenchSprite;
    case LanguageEnum::Turkish:
      return TurkishSprite;
    case LanguageEnum::Swedish:
      return SwedishSprite;
    case LanguageEnum::Norwegian:
      return NorwegianSprite;
    case LanguageEnum::Dutch:
      return DutchSprite;
    case LanguageEnum::Czech:
      return CzechSprite;
  }
  return EnglishSprite;  // a value outside the languages
}

namespace {
// A new language needs a sprite member, a case in SpriteOf and an entry here.
const engine::ComponentRegistration<C> registration(
    "LanguageButtonController",
    {engine::Field("EnglishSprite", &C::EnglishSprite), engine::Field("SpanishSprite", &C::SpanishSprite),
     engine::Field("RussianSprite", &C::RussianSprite), engine::Field("GermanSprite", &C::GermanSprite),
     engine::Field("PolishSprite", &C::PolishSprite), engine::Field("HindiSprite", &C::HindiSprite),
     engine::Field("ArabicSprite", &C::ArabicSprite), engine::Field("BrazilianSprite", &C::BrazilianSprite),
     engine::Field("ItalianSprite", &C::ItalianSprite), engine::Field("FrenchSprite", &C::FrenchSprite),
     engine::Field("TurkishSprite", &C::TurkishSprite), engine::Field("SwedishSprite", &C::SwedishSprite),
     engine::Field("NorwegianSprite", &C::NorwegianSprite), engine::Field("DutchSprite", &C::DutchSprite),
     engine::Field("CzechSprite", &C::CzechSprite)});
}  // namespace

#pragma once
#include <memory>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/render/sprite.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/core/events/event_types.hpp"
#include "src/core/settings/language_enum.hpp"

// The flag of the current language on the image of its object (the button that opens the
// language chooser), redrawn on every settings change.
class LanguageButtonController : public engine::Component, public Events::ISubscriber<Events::GlobalSettingsChanged> {
 public:
  std::shared_ptr<engine::Sprite> EnglishSprite;
  std::shared_ptr<engine::Sprite> SpanishSprite;
  std::shared_ptr<engine::Sprite> RussianSprite;
  std::shared_ptr<engine::Sprite> GermanSprite;
  std::shared_ptr<engine::Sprite> PolishSprite;
  std::shared_ptr<engine::Sprite> HindiSprite;
  std::shared_ptr<engine::Sprite> ArabicSprite;
  std::shared_ptr<engine::Sprite> BrazilianSprite;
  std::shared_ptr<engine::Sprite> ItalianSprite;
  std::shared_ptr<engine::Sprite> FrenchSprite;
  std::shared_ptr<engine::Sprite> TurkishSprite;
  std::shared_ptr<engine::Sprite> SwedishSprite;
  std::shared_ptr<engine::Sprite> NorwegianSprite;
  std::shared_ptr<engine::Sprite> DutchSprite;
  std::shared_ptr<engine::Sprite> CzechSprite;

  void Start() override;
  void OnEventHandler(const Events::GlobalSettingsChanged& e) override;
  // The flag of `language`, else of the current language; English's for none or an unknown value.
  void ShowFlag(std::optional<LanguageEnum> language = std::nullopt);

 private:
  const std::shared_ptr<engine::Sprite>& SpriteOf(LanguageEnum language) const;

  Events::EventAggregator* _eventAggregator = nullptr;
};

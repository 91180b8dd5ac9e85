#pragma once
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/toggle.hpp"
#include "src/core/events/event_aggregator.hpp"
#include "src/core/events/event_types.hpp"

// The options page of the menu: the sound, music and voice-over switches, and the swap between
// the page and the language chooser. Every switch writes its setting and announces it, and the
// settings store saves it.
class OptionsManager : public engine::Component, public Events::ISubscriber<Events::GlobalSettingsChanged> {
 public:
  // Each optional.
  engine::Ref<engine::ui::Toggle> SoundsToggle;
  engine::Ref<engine::ui::Toggle> MusicToggle;
  engine::Ref<engine::ui::Toggle> VoiceoverToggle;
  engine::Ref<engine::GameObject> PanelLanguage;
  // The part of the page that the language chooser replaces, and the privacy control.
  engine::Ref<engine::GameObject> GameScrollPanel;
  engine::Ref<engine::GameObject> PrivacyPolicy;

  void ToggleSound(bool value);
  void ToggleMusic(bool value);
  void ToggleVoiceover(bool value);
  void ShowPanelLanguage();
  void HidePanelLanguage();

  void Start() override;
  // Shows the stored values once they have been loaded; other changes leave the switches alone.
  void OnEventHandler(const Events::GlobalSettingsChanged& e) override;

 private:
  void Announce(const char* whatHasChanged);
  void ShowSettings() const;

  Events::EventAggregator* _eventAggregator = &Events::EventAggregator::Instance();
};

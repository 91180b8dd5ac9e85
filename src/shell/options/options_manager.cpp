/*
 * Puts the stored settings on three switches and writes each change back. Start links every switch
 * to its own Toggle method, which stores the value and then announces it through the shared event
 * aggregator. The handler listens on the same aggregator but acts only on events marked as coming
 * from the settings, so the page does not answer its own announcements. The language chooser is
 * separate: a swap of which objects are active.
 */
#include "src/shell/options/options_manager.hpp"

#include "engine/core/listeners.hpp"
#include "engine/core/registry.hpp"
#include "src/core/settings/global_settings.hpp"

namespace {

// Lock gives null for a reference with no object, so an optional part left out of the scene is
// skipped.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (const auto o = object.Lock()) o->SetActive(active);
}

}  // namespace

void OptionsManager::Start() {
  _eventAggregator->SubscribeEvent(this);
  // Attached before the toggle is set, so a toggle that shows another state than the setting
  // writes and announces the setting now.
  const std::pair<const engine::Ref<engine::ui::Toggle>*, void (OptionsManager::*)(bool)> toggles[] = {
      {&SoundsToggle, &OptionsManager::ToggleSound},
      {&MusicToggle, &OptionsManager::ToggleMusic},
      {&VoiceoverToggle, &OptionsManager::ToggleVoiceover}};
  // Copied before the loop, so a listener that runs during SetIsOn cannot alter what the later
  // switches are given.
  const bool settings[] = {GlobalSettings::SoundOn, GlobalSettings::MusicOn, GlobalSettings::VoiceoverOn};
  for (std::size_t i = 0; i < std::size(toggles); ++i)
    if (const auto toggle = toggles[i].first->Lock()) {
      toggle->onValueChanged.AddListener(engine::BindAlive(*this, toggles[i].second));
      // With MusicOn false and the toggle up, this ends in ToggleMusic(false): the same value is
      // written again and "MusicOn" is announced.
      toggle->SetIsOn(settings[i]);
    }
}

void OptionsManager::OnEventHandler(const Events::GlobalSettingsChanged& e) {
  // ShowSettings can set off the listeners, whose announcements carry fromSettings=false and stop
  // here, so there is no loop.
  if (e.FromSettings) ShowSettings();
}

void OptionsManager::ShowSettings() const {
  if (const auto toggle = SoundsToggle.Lock()) toggle->SetIsOn(GlobalSettings::SoundOn);
  if (const auto toggle = MusicToggle.Lock()) toggle->SetIsOn(GlobalSettings::MusicOn);
  if (const auto toggle = VoiceoverToggle.Lock()) toggle->SetIsOn(GlobalSettings::VoiceoverOn);
}

void OptionsManager::Announce(const char* whatHasChanged) {
  _eventAggregator->PublishEvent(Events::GlobalSettingsChanged(/*fromSettings=*/false, whatHasChanged));
}

void OptionsManager::ToggleSound(bool value) {
  // Stored before the announcement, since the event carries the name of the setting and not its
  // new value.
  GlobalSettings::SoundOn = value;
  Announce("SoundOn");
}

void OptionsManager::ToggleMusic(bool value) {
  GlobalSettings::MusicOn = value;
  Announce("MusicOn");
}

void OptionsManager::ToggleVoiceover(bool value) {
  GlobalSettings::VoiceoverOn = value;
  Announce("VoiceoverOn");
}

void OptionsManager::ShowPanelLanguage() {
  SetActive(PanelLanguage, /*active=*/true);
  SetActive(GameScrollPanel, /*active=*/false);
  SetActive(PrivacyPolicy, /*active=*/false);
}

// The exact reverse of ShowPanelLanguage: an object switched in one must be switched back in the
// other.
void OptionsManager::HidePanelLanguage() {
  SetActive(PanelLanguage, /*active=*/false);
  SetActive(GameScrollPanel, /*active=*/true);
  SetActive(PrivacyPolicy, /*active=*/true);
}

namespace {
const engine::ComponentRegistration<OptionsManager> registration(
    "OptionsManager", {engine::Field("SoundsToggle", &OptionsManager::SoundsToggle),
                       engine::Field("MusicToggle", &OptionsManager::MusicToggle),
                       engine::Field("VoiceoverToggle", &OptionsManager::VoiceoverToggle),
                       engine::Field("PanelLanguage", &OptionsManager::PanelLanguage),
                       engine::Field("GameScrollPanel", &OptionsManager::GameScrollPanel),
                       engine::Field("PrivacyPolicy", &OptionsManager::PrivacyPolicy)});
}  // namespace

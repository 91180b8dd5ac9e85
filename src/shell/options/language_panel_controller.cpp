/*
 * Applies a language choice and shows it in the list. Start collects the check marks, gives each
 * button a click listener and passes the current language through ChangeLanguage, silently. A
 * click takes the same path with the event and the closing of the panel switched on.
 */
#include "src/shell/options/language_panel_controller.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"
#include "engine/platform/localization.hpp"
#include "engine/ui/button.hpp"
#include "src/core/events/event_types.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/shell/options/lower_case.hpp"
#include "src/shell/options/options_manager.hpp"

namespace {

std::string WithoutButton(std::string name) {
  static constexpr std::string_view kButton = "Button";
  // The search resumes where the text was cut, so every occurrence goes: "PolishButton" becomes
  // "Polish".
  for (auto at = name.find(kButton); at != std::string::npos; at = name.find(kButton, at))
    name.erase(at, kButton.size());
  return name;
}

}  // namespace

void LanguagePanelController::Start() {
  for (const auto& [languageName, language] : engine::EnumNames<LanguageEnum>::Get()) {
    const auto mark = transform()->Find(std::string(languageName) + "Button/Mark");
    if (!mark) continue;
    _marks.emplace_back(mark);
    const auto buttonObject = mark->Parent()->gameObject();
    // The listener locks a Ref at the click, so a click after the panel is gone does nothing.
    if (const auto button = buttonObject->GetComponent<engine::ui::Button>())
      button->onClick.AddListener(
          [self = engine::Ref<LanguagePanelController>::FromRaw(this), name = buttonObject->Name()] {
            if (const auto panel = self.Lock()) panel->ChangeLanguage(name, /*raiseEvent=*/true, /*closePanel=*/true);
          });
  }
  const auto current = GlobalSettings::CurrentLanguage;
  ChangeLanguage(current ? LanguageName(*current) : std::string(), /*raiseEvent=*/false, /*closePanel=*/false);
}

void LanguagePanelController::ChangeLanguage(const std::string& name, bool raiseEvent, bool closePanel) {
  const std::string langName = LowerCase(WithoutButton(name));
  GlobalSettings::CurrentLanguage = LanguageEnum::English;
  // The first language whose name contains the text wins: "PolishButton" has become "polish",
  // which is found in "polish".
  for (const auto& [languageName, language] : engine::EnumNames<LanguageEnum>::Get())
    if (LowerCase(std::string(languageName)).find(langName) != std::string::npos) {
      GlobalSettings::CurrentLanguage = language;
      break;
    }
  if (engine::Localization::LanguageExists(langName)) engine::Localization::SetCurrentLanguage(langName);
  // Published only after the setting and the localization have been changed, so handlers that read
  // them see the new language.
  if (raiseEvent)
    _eventAggregator->PublishEvent(Events::GlobalSettingsChanged(/*fromSettings=*/false, "CurrentLanguage"));

  bool checked = false;
  for (const auto& ref : _marks) {
    const auto mark = ref.Lock();
    if (!mark) continue;
    // This match is case-sensitive and uses the name as passed: both "Polish" and "PolishButton"
    // are found in "PolishButton". `checked` lets only the first match show its mark.
    const bool check = !checked && mark->Parent()->gameObject()->Name().find(name) != std::string::npos;
    mark->gameObject()->SetActive(check);
    checked = checked || check;
  }

  if (!closePanel) return;
  if (const auto optionsObject = engine::GameObject::Find("OptionsManager"))
    if (const auto options = optionsObject->GetComponent<OptionsManager>()) options->HidePanelLanguage();
}

namespace {
const engine::ComponentRegistration<LanguagePanelController> registration("LanguagePanelController", {});
}  // namespace

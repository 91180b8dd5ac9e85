/*
 * Builds the options page in code and gives the option tests helpers to click language buttons and
 * to read marks and settings events. A test calls Build, changes settings or fields if it needs
 * to, and then runs the first frame, in most cases through Start, which also clears the trace.
 * What is read from the trace afterwards is then the test's own doing.
 */
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/log/trace.hpp"
#include "engine/platform/localization.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/toggle.hpp"
#include "src/core/settings/global_settings.hpp"
#include "src/shell/options/hide_if_no_voicover.hpp"
#include "src/shell/options/language_panel_controller.hpp"
#include "src/shell/options/language_panel_extension.hpp"
#include "src/shell/options/options_manager.hpp"
#include "support/engine_fixture.hpp"

namespace options_test {

// The options page as the menu lays it out: "OptionsManager" with the three switches (the
// voice-over one under "VoiceControls", hidden without voice-over), the game list and the
// privacy control, and the language panel "PanelLanguage" (inactive) holding the chooser
// "Languages" with one button per language, each with its "Mark", and "_spacer".
class OptionsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GlobalSettings::ResetToDefaults();
    // The package keeps its language apart from GlobalSettings, so it gets a known starting point
    // of its own.
    engine::Localization::SetCurrentLanguage("English");
  }
  void TearDown() override {
    EngineTest::TearDown();
    GlobalSettings::ResetToDefaults();
  }

  // The switches show these states before the page starts.
  void Build(bool soundShown = false, bool musicShown = false, bool voiceShown = false) {
    optionsObject = engine::GameObject::Create("OptionsManager");
    const auto under = [](const std::shared_ptr<engine::GameObject>& parent, const std::string& name) {
      return engine::GameObject::Create(name, parent->transform());
    };
    const auto toggle = [&](const std::shared_ptr<engine::GameObject>& parent, const std::string& name, bool shown) {
      auto t = under(parent, name)->AddComponent<engine::ui::Toggle>();
      // Sets the picture only; a notifying call would count as a user's change.
      t->SetIsOnWithoutNotify(shown);
      return t;
    };
    sound = toggle(optionsObject, "Sound", soundShown);
    music = toggle(optionsObject, "Music", musicShown);
    voiceControls = under(optionsObject, "VoiceControls");
    // Sits on the parent, while the tests look for its effect on the child "Voice".
    voiceControls->AddComponent<HideIfNoVoicover>();
    voice = toggle(voiceControls, "Voice", voiceShown);
    gameScroll = under(optionsObject, "GameScrollPanel");
    privacy = under(optionsObject, "PrivacyPolicy");
    panelLanguage = under(optionsObject, "PanelLanguage");
    languages = under(panelLanguage, "Languages");
    // Taken from the enum, so a new language gets its button without a change here.
    for (const auto& [name, language] : engine::EnumNames<LanguageEnum>::Get()) {
      auto button = under(languages, std::string(name) + "Button");
      button->AddComponent<engine::ui::Button>();
      // Not switched off here: leaving just the right mark on is the chooser's work.
      under(button, "Mark");
    }
    under(languages, "_spacer");
    chooser = languages->AddComponent<LanguagePanelController>();
    languages->AddComponent<LanguagePanelExtension>();
    // Hidden before any frame has run, so the chooser starts only once a test shows the panel.
    panelLanguage->SetActive(false);

    manager = optionsObject->AddComponent<OptionsManager>();
    manager->SoundsToggle = sound;
    manager->MusicToggle = music;
    manager->VoiceoverToggle = voice;
    manager->PanelLanguage = panelLanguage;
    manager->GameScrollPanel = gameScroll;
    manager->PrivacyPolicy = privacy;
  }

  void Start() {
    RunFrames(1);
    // Drops what the start itself traced, such as the event for a switch that had to be corrected.
    trace.clear();
  }

  // The path is relative to the parent. Gives null when nothing is found, which Checked relies on.
  std::shared_ptr<engine::GameObject> Child(const std::shared_ptr<engine::GameObject>& parent,
                                            const std::string& path) const {
    const auto t = parent->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  // Needs the full name of an existing button, such as "FrenchButton", because a null from Child
  // isn't handled.
  void Click(const std::string& languageButton) const {
    Child(languages, languageButton)->GetComponent<engine::ui::Button>()->OnClick();
  }
  // The names of the language buttons whose mark is on.
  std::vector<std::string> Checked() const {
    std::vector<std::string> out;
    for (const auto& button : languages->transform()->Children())
      if (const auto mark = Child(button, "Mark"); mark && mark->ActiveSelf()) out.push_back(button->Name());
    return out;
  }
  std::vector<nlohmann::json> SettingsEvents() const {
    std::vector<nlohmann::json> out;
    for (const auto& line : TraceOf("event"))
      if (line["type"] == "GlobalSettingsChanged") out.push_back(line["fields"]);
    return out;
  }
  // The fields expected for a change made on the page; FromSettings is true only when loaded
  // settings are announced.
  static nlohmann::json Changed(const std::string& what) { return {{"FromSettings", false}, {"WhatHasChanged", what}}; }

 public:
  // Public so that a table of cases can name a switch as &OptionsTest::sound from outside the
  // class.
  std::shared_ptr<engine::GameObject> optionsObject, voiceControls, gameScroll, privacy, panelLanguage, languages;
  std::shared_ptr<engine::ui::Toggle> sound, music, voice;
  std::shared_ptr<OptionsManager> manager;
  std::shared_ptr<LanguagePanelController> chooser;
};

}  // namespace options_test

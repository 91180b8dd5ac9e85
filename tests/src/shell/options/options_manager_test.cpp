/*
 * Checks that the option switches and their settings stay in step, and that the language panel
 * swaps places with the rest of the page. A click writes the setting and announces it with
 * FromSettings false. The way back, from setting to switch, is taken at the start and on an event
 * with FromSettings true, but not on other events.
 */
#include "src/shell/options/options_manager.hpp"

#include <gtest/gtest.h>

#include "options_fixture.hpp"
#include "src/core/events/event_aggregator.hpp"

namespace {

using options_test::OptionsTest;

struct SwitchCase {
  const char* what;
  // A pointer to member, because the table is made before any fixture object exists; the test
  // applies it to its own page.
  std::shared_ptr<engine::ui::Toggle> OptionsTest::*toggle;
  bool* setting;
  std::string whatHasChanged;
  friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.what; }
};

class SwitchTest : public OptionsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, ATapWritesTheSettingAndAnnouncesIt) {
  const auto& c = GetParam();
  Build();
  Start();
  const auto& toggle = this->*c.toggle;
  // The switch is off after the start, so the first click must give true and the second false.
  for (const bool expected : {true, false}) {
    toggle->OnClick();
    EXPECT_EQ(*c.setting, expected);
  }
  // One event for each click and no more.
  EXPECT_EQ(SettingsEvents(), (std::vector<nlohmann::json>{Changed(c.whatHasChanged), Changed(c.whatHasChanged)}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchTest,
    ::testing::Values(SwitchCase{"Sound", &OptionsTest::sound, &GlobalSettings::SoundOn, "SoundOn"},
                      SwitchCase{"Music", &OptionsTest::music, &GlobalSettings::MusicOn, "MusicOn"},
                      SwitchCase{"Voiceover", &OptionsTest::voice, &GlobalSettings::VoiceoverOn, "VoiceoverOn"}),
    [](const auto& info) { return std::string(info.param.what); });

// A switch that the scene shows in another state than its setting is set to the setting when
// the page starts, and announces it; the others stay quiet.
TEST_F(OptionsTest, AtStartASwitchShowingAnotherStateIsSetAndAnnounced) {
  GlobalSettings::SoundOn = true;
  GlobalSettings::MusicOn = false;
  GlobalSettings::VoiceoverOn = false;
  // Sound and music are shown as they are set; only voice-over is shown on while its setting is
  // off, so one event is expected.
  Build(/*soundShown=*/true, /*musicShown=*/false, /*voiceShown=*/true);
  // Start would clear the trace and with it the event checked below.
  RunFrames(1);
  EXPECT_FALSE(voice->IsOn());
  EXPECT_FALSE(GlobalSettings::VoiceoverOn);
  EXPECT_EQ(SettingsEvents(), std::vector<nlohmann::json>{Changed("VoiceoverOn")});
}

// Loaded settings are shown again; a change from elsewhere (the remote configuration) leaves
// the switches alone.
TEST_F(OptionsTest, OnlyLoadedSettingsMoveTheSwitches) {
  Build();
  Start();
  GlobalSettings::SoundOn = true;
  GlobalSettings::MusicOn = true;
  // FromSettings is false, so the switches must stay off although both settings are now on.
  Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(false, std::nullopt));
  EXPECT_FALSE(sound->IsOn());
  EXPECT_FALSE(music->IsOn());

  Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(true, std::nullopt));
  EXPECT_TRUE(sound->IsOn());
  EXPECT_TRUE(music->IsOn());
  // Moving the switch to match must not write a different value back to the setting.
  EXPECT_TRUE(GlobalSettings::SoundOn);
}

TEST_F(OptionsTest, MissingSwitchesAreSkipped) {
  Build();
  // Cleared after Build but before the first frame, so both the start and the later event meet the
  // missing switches. Music, still present, shows that the others don't stop the work.
  manager->SoundsToggle = nullptr;
  manager->VoiceoverToggle = nullptr;
  GlobalSettings::MusicOn = true;
  Start();
  EXPECT_TRUE(music->IsOn());
  Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(true, std::nullopt));
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(OptionsTest, TheLanguagePanelTakesThePlaceOfTheGameListAndThePrivacyControl) {
  Build();
  Start();
  manager->ShowPanelLanguage();
  // Checked without running a frame: the manager swaps the objects during the call.
  EXPECT_TRUE(panelLanguage->ActiveSelf());
  EXPECT_FALSE(gameScroll->ActiveSelf());
  EXPECT_FALSE(privacy->ActiveSelf());
  manager->HidePanelLanguage();
  EXPECT_FALSE(panelLanguage->ActiveSelf());
  EXPECT_TRUE(gameScroll->ActiveSelf());
  EXPECT_TRUE(privacy->ActiveSelf());
}

}  // namespace
